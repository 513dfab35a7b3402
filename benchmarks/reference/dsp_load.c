/* The JACK server's DSP load, as jack_cpu_load gives it, sampled every 50 ms for the given
 * seconds or until stdin closes; prints the mean and the largest sample in percent.
 *
 *   dsp_load SECONDS
 */
#include <jack/jack.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void quiet(const char *m) { (void)m; }

int main(int argc, char **argv) {
    double seconds = argc > 1 ? atof(argv[1]) : 5.0;
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    char name[64];
    snprintf(name, sizeof name, "dsp-load-%d", (int)getpid());
    jack_client_t *client = jack_client_open(name, JackNoStartServer, NULL);
    if (client == NULL) {
        return 1;
    }
    jack_activate(client);
    double sum = 0, most = 0;
    int samples = 0;
    for (double t = 0; t < seconds; t += 0.05) {
        struct pollfd p = {0, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char c;
            if (read(0, &c, 1) <= 0) {
                break;
            }
        }
        float load = jack_cpu_load(client);
        sum += load;
        most = load > most ? load : most;
        ++samples;
    }
    printf("%.2f %.2f %d\n", samples ? sum / samples : 0.0, most, samples);
    jack_client_close(client);
    return 0;
}
