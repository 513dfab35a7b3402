/* The reference for blent-cli's status over JACK: a bare libjack client doing what status
 * needs and nothing else. It opens a client, registers an input and an output, activates,
 * connects them to the box's ports, sends the status request from its process callback
 * and waits for the reply, then closes.
 *
 *   bare_status BOX_OUTPUT_PORT BOX_INPUT_PORT      (e.g. Trimbelo:Trimbelo Trimbelo-01:Trimbelo)
 * Exit 0 when the reply came within 2 s.
 */
#include <jack/jack.h>
#include <jack/midiport.h>

#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static jack_port_t *in, *out;
static atomic_int send, replied;
static const unsigned char request[] = {0xF0, 0x7D, 0x43, 0x35, 0x40, 0xF7};

static int process(jack_nframes_t frames, void *arg) {
    (void)arg;
    void *inBuffer = jack_port_get_buffer(in, frames);
    void *outBuffer = jack_port_get_buffer(out, frames);
    jack_midi_clear_buffer(outBuffer);
    jack_nframes_t count = jack_midi_get_event_count(inBuffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, inBuffer, i) == 0 && e.size == 10 && e.buffer[4] == 0x60) {
            atomic_store(&replied, 1);
        }
    }
    if (atomic_exchange(&send, 0)) {
        jack_midi_event_write(outBuffer, 0, request, sizeof request);
    }
    return 0;
}

static void quiet(const char *m) { (void)m; }

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s BOX_OUTPUT_PORT BOX_INPUT_PORT\n", argv[0]);
        return 2;
    }
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    char name[64];
    snprintf(name, sizeof name, "bare-status-%d", (int)getpid());
    jack_client_t *client = jack_client_open(name, JackNoStartServer, NULL);
    if (client == NULL) {
        return 1;
    }
    in = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client, process, NULL);
    jack_activate(client);
    jack_connect(client, argv[1], jack_port_name(in));
    jack_connect(client, jack_port_name(out), argv[2]);
    atomic_store(&send, 1);
    struct timespec tick = {0, 100000};
    for (int i = 0; i < 20000 && !atomic_load(&replied); ++i) {
        nanosleep(&tick, NULL);
    }
    int ok = atomic_load(&replied);
    jack_client_close(client);
    return ok ? 0 : 1;
}
