/* Prints the graph's cycle (frames) as it starts and at every change, one line each, until
 * SIGTERM: the tests see from it what a program's transfer did to the cycle of the desktop.
 * Its own node follows the quantum, never holds it (PipeWire's JACK reads PIPEWIRE_PROPS). */
#include <jack/jack.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static volatile sig_atomic_t done = 0;

static void stop(int sig) {
    (void)sig;
    done = 1;
}

/* Not the process callback: libjack calls it on a thread of its own, which may print. */
static int cycleChanged(jack_nframes_t frames, void* arg) {
    (void)arg;
    printf("cycle %u\n", (unsigned)frames);
    fflush(stdout);
    return 0;
}

int main(int argc, char** argv) {
    setenv("PIPEWIRE_PROPS", "{ node.lock-quantum = false }", 1);
    jack_status_t status;
    jack_client_t* client =
        jack_client_open(argc > 1 ? argv[1] : "cycle-watch", JackNoStartServer, &status);
    if (client == NULL) {
        fprintf(stderr, "no JACK server\n");
        return 1;
    }
    signal(SIGTERM, stop);
    signal(SIGINT, stop);
    jack_set_buffer_size_callback(client, cycleChanged, NULL);
    if (jack_activate(client) != 0) {
        fprintf(stderr, "cannot activate\n");
        return 1;
    }
    usleep(100000); /* PipeWire's JACK tells its client the graph's cycle after a cycle or two */
    printf("ready\ncycle %u\n", (unsigned)jack_get_buffer_size(client));
    fflush(stdout);
    while (!done) {
        usleep(20000);
    }
    jack_client_close(client);
    return 0;
}
