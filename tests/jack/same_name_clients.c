/* Which libjack behaviour makes two programs' clients collide.
 *
 * jackd2 binds a client's notification socket at <tmp>/jack_<client name>_<uid>_0 during
 * jack_client_open, without the server's name in it, and unlinks it once the server has
 * connected. This program opens and closes clients in two processes at once, each on a
 * server of its own, and counts the opens that fail or take longer than a second:
 *
 *   same-name     both processes use one client name            (collisions expected)
 *   other-names   each process a name of its own                (none expected)
 *   held          one process keeps a client of the name open while the other opens
 *                 and closes that name on its server; the held one must still get its
 *                 notifications and close at once                (open is the only moment)
 *
 * Build: cc -O2 -o same_name_clients same_name_clients.c -ljack
 * Run:   same_name_clients SERVER_A SERVER_B [ROUNDS]   (two running jackd servers), or
 *        same_name_clients.sh [ROUNDS], which starts two dummy servers of its own.
 *
 * Result with jackd2 1.9.21 (Debian 1.9.21~dfsg-3), dummy driver, 200 rounds, three runs:
 *   same-name    200 opens each: 49, 54 and 200 failed or slow, 0 processes hung
 *   other-names  200 opens each: 0 failed or slow, 0 processes hung
 *   held         the other opened 200 times (0 bad); held client still got
 *                notifications, closed in 0.015 s
 * The failed opens return within 5-11 ms (none hung): only the moment of the open
 * collides, only for one name, and across servers.
 * Both processes on one server (same_name_clients S S): in seven runs no open failed
 * (the server renames the second client), but in one run one process of each mode hung
 * for over 10 s, names of their own too: a server under churn can keep an open or a
 * close waiting, whatever the names, which no lock of ours can prevent and a time limit
 * on every open and close answers.
 */
#include <jack/jack.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void quiet(const char *m) { (void)m; }

/* Opens and closes name on server rounds times; the exit code is the number of bad opens. */
static int churn(const char *server, const char *name, int rounds) {
    int bad = 0;
    for (int i = 0; i < rounds; ++i) {
        jack_status_t status;
        double t0 = now();
        alarm(10); /* a hung open or close ends the child: counted by the parent */
        jack_client_t *c =
            jack_client_open(name, JackNoStartServer | JackServerName, &status, server);
        if (c == NULL || now() - t0 > 1.0) {
            ++bad;
        }
        if (c != NULL) {
            jack_client_close(c);
        }
        alarm(0);
    }
    return bad > 250 ? 250 : bad;
}

static int run(const char *what, const char *a, const char *b, const char *nameA,
               const char *nameB, int rounds) {
    pid_t kids[2];
    const char *servers[2] = {a, b};
    const char *names[2] = {nameA, nameB};
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        if (kids[k] == 0) {
            _exit(churn(servers[k], names[k], rounds));
        }
    }
    int bad = 0, hung = 0;
    for (int k = 0; k < 2; ++k) {
        int st = 0;
        waitpid(kids[k], &st, 0);
        if (WIFSIGNALED(st)) {
            ++hung;
        } else {
            bad += WEXITSTATUS(st);
        }
    }
    printf("%-12s %d opens each: %d failed or slow, %d processes hung\n", what, rounds, bad,
           hung);
    return bad + hung;
}

static volatile int registrations;
static void onRegistration(jack_port_id_t p, int r, void *arg) {
    (void)p, (void)r, (void)arg;
    ++registrations;
}

static int held(const char *a, const char *b, int rounds) {
    jack_status_t status;
    jack_client_t *mine = jack_client_open("collide", JackNoStartServer | JackServerName,
                                           &status, a);
    if (mine == NULL) {
        printf("held: cannot open on %s\n", a);
        return 1;
    }
    jack_set_port_registration_callback(mine, onRegistration, NULL);
    jack_activate(mine);
    pid_t kid = fork();
    if (kid == 0) {
        _exit(churn(b, "collide", rounds));
    }
    int st = 0;
    waitpid(kid, &st, 0);
    /* Another client registers a port on A: the held client must hear of it. */
    jack_client_t *other = jack_client_open("collide-other", JackNoStartServer | JackServerName,
                                            &status, a);
    jack_activate(other);
    int before = registrations;
    jack_port_register(other, "p", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    for (int i = 0; i < 100 && registrations == before; ++i) {
        usleep(10000);
    }
    int heard = registrations > before;
    jack_client_close(other);
    double t0 = now();
    alarm(10);
    jack_client_close(mine);
    alarm(0);
    double closeTime = now() - t0;
    printf("held         the other opened %d times (%d bad); held client %s notifications, "
           "closed in %.3f s\n",
           rounds, WIFEXITED(st) ? WEXITSTATUS(st) : -1, heard ? "still got" : "LOST",
           closeTime);
    return !heard || closeTime > 1.0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0;
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s SERVER_A SERVER_B [ROUNDS]\n", argv[0]);
        return 2;
    }
    int rounds = argc > 3 ? atoi(argv[3]) : 200;
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    run("same-name", argv[1], argv[2], "collide", "collide", rounds);
    run("other-names", argv[1], argv[2], "collide-a", "collide-b", rounds);
    held(argv[1], argv[2], rounds);
    return 0;
}
