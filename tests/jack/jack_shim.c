/* Preloaded into a program of ours by the tests (LD_PRELOAD), to see what its libjack
 * callbacks do and how it copes with libjack calls that do not return.
 *
 *   TRIMBELO_SHIM_COUNT=FILE        counts, inside every JACK process callback of the
 *                                   program, the calls that may block or allocate (malloc
 *                                   and its kin, mutexes, condition variables, semaphores,
 *                                   futex system calls, sleeps, yields), and writes
 *                                   "callbacks N forbidden M first NAME" to FILE at exit.
 *   TRIMBELO_SHIM_COUNT_CLIENTS=TEXT   only in the callbacks of clients whose name holds TEXT
 *   TRIMBELO_SHIM_STALL_OPEN=TEXT   jack_client_open of a name holding TEXT sleeps first
 *   TRIMBELO_SHIM_STALL_CLOSE=TEXT  jack_client_close of such a client sleeps first
 *   TRIMBELO_SHIM_STALL_SECONDS=N   how long (60 unless told)
 *   TRIMBELO_SHIM_STALL_MARK=FILE   made when a stall begins, so that a test knows
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

typedef int (*ProcessCallback)(unsigned frames, void *arg);
typedef void jack_client_t;

static __thread int inCallback __attribute__((tls_model("initial-exec")));
static atomic_long callbacks;
static atomic_long forbidden;
static const char *_Atomic firstForbidden;

static void note(const char *what) {
    if (inCallback) {
        const char *none = NULL;
        atomic_compare_exchange_strong(&firstForbidden, &none, what);
        atomic_fetch_add(&forbidden, 1);
    }
}

/* --- the calls counted ---------------------------------------------------------------- */
extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void __libc_free(void *);
extern void *__libc_memalign(size_t, size_t);

void *malloc(size_t n) { note("malloc"); return __libc_malloc(n); }
void *calloc(size_t a, size_t b) { note("calloc"); return __libc_calloc(a, b); }
void *realloc(void *p, size_t n) { note("realloc"); return __libc_realloc(p, n); }
void free(void *p) { if (p != NULL) note("free"); __libc_free(p); }
void *memalign(size_t a, size_t n) { note("memalign"); return __libc_memalign(a, n); }
int posix_memalign(void **p, size_t a, size_t n) {
    note("posix_memalign");
    *p = __libc_memalign(a, n);
    return *p != NULL ? 0 : 12;
}
void *aligned_alloc(size_t a, size_t n) { note("aligned_alloc"); return __libc_memalign(a, n); }

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int pthread_mutex_lock(pthread_mutex_t *m) {
    note("pthread_mutex_lock");
    static __typeof__(&pthread_mutex_lock) real;
    if (!real) real = NEXT(pthread_mutex_lock);
    return real(m);
}
int pthread_mutex_trylock(pthread_mutex_t *m) {
    note("pthread_mutex_trylock");
    static __typeof__(&pthread_mutex_trylock) real;
    if (!real) real = NEXT(pthread_mutex_trylock);
    return real(m);
}
int pthread_cond_signal(pthread_cond_t *c) {
    note("pthread_cond_signal");
    static __typeof__(&pthread_cond_signal) real;
    if (!real) real = NEXT(pthread_cond_signal);
    return real(c);
}
int pthread_cond_broadcast(pthread_cond_t *c) {
    note("pthread_cond_broadcast");
    static __typeof__(&pthread_cond_broadcast) real;
    if (!real) real = NEXT(pthread_cond_broadcast);
    return real(c);
}
int pthread_cond_wait(pthread_cond_t *c, pthread_mutex_t *m) {
    note("pthread_cond_wait");
    static __typeof__(&pthread_cond_wait) real;
    if (!real) real = NEXT(pthread_cond_wait);
    return real(c, m);
}
int pthread_cond_timedwait(pthread_cond_t *c, pthread_mutex_t *m, const struct timespec *t) {
    note("pthread_cond_timedwait");
    static __typeof__(&pthread_cond_timedwait) real;
    if (!real) real = NEXT(pthread_cond_timedwait);
    return real(c, m, t);
}
int sem_post(sem_t *s) {
    note("sem_post");
    static __typeof__(&sem_post) real;
    if (!real) real = NEXT(sem_post);
    return real(s);
}
int sem_wait(sem_t *s) {
    note("sem_wait");
    static __typeof__(&sem_wait) real;
    if (!real) real = NEXT(sem_wait);
    return real(s);
}
int sched_yield(void) {
    note("sched_yield");
    static __typeof__(&sched_yield) real;
    if (!real) real = NEXT(sched_yield);
    return real();
}
int nanosleep(const struct timespec *a, struct timespec *b) {
    note("nanosleep");
    static __typeof__(&nanosleep) real;
    if (!real) real = NEXT(nanosleep);
    return real(a, b);
}
int clock_nanosleep(clockid_t c, int f, const struct timespec *a, struct timespec *b) {
    note("clock_nanosleep");
    static __typeof__(&clock_nanosleep) real;
    if (!real) real = NEXT(clock_nanosleep);
    return real(c, f, a, b);
}
/* std::atomic::wait/notify and std::mutex's slow path on some libstdc++ builds. */
long syscall(long number, ...) {
    va_list ap;
    va_start(ap, number);
    long a[6];
    for (int i = 0; i < 6; ++i) a[i] = va_arg(ap, long);
    va_end(ap);
    if (number == SYS_futex) note("futex");
    static __typeof__(&syscall) real;
    if (!real) real = NEXT(syscall);
    return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

/* --- the process callbacks, each run with the counter armed ---------------------------- */
#define kSlots 64
struct Slot {
    ProcessCallback callback;
    void *arg;
};
static struct Slot slots[kSlots];
static atomic_int usedSlots;

static int trampoline(unsigned frames, void *arg) {
    struct Slot *slot = arg;
    inCallback = 1;
    int result = slot->callback(frames, slot->arg);
    inCallback = 0;
    atomic_fetch_add(&callbacks, 1);
    return result;
}

int jack_set_process_callback(jack_client_t *client, ProcessCallback callback, void *arg) {
    static int (*real)(jack_client_t *, ProcessCallback, void *);
    if (!real) real = dlsym(RTLD_NEXT, "jack_set_process_callback");
    static char *(*nameOf)(jack_client_t *);
    if (!nameOf) nameOf = dlsym(RTLD_NEXT, "jack_get_client_name");
    const char *only = getenv("TRIMBELO_SHIM_COUNT_CLIENTS");
    if (getenv("TRIMBELO_SHIM_COUNT") == NULL || callback == NULL ||
        (only != NULL && strstr(nameOf(client), only) == NULL)) {
        return real(client, callback, arg);
    }
    int at = atomic_fetch_add(&usedSlots, 1);
    if (at >= kSlots) {
        return real(client, callback, arg);
    }
    slots[at].callback = callback;
    slots[at].arg = arg;
    return real(client, trampoline, &slots[at]);
}

/* --- libjack calls that do not return for a long time -------------------------------- */
static void stallIf(const char *variable, const char *name) {
    const char *text = getenv(variable);
    if (text != NULL && *text != '\0' && name != NULL && strstr(name, text) != NULL) {
        const char *mark = getenv("TRIMBELO_SHIM_STALL_MARK");
        if (mark != NULL) {
            int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) close(fd);
        }
        const char *seconds = getenv("TRIMBELO_SHIM_STALL_SECONDS");
        sleep(seconds != NULL ? (unsigned)atoi(seconds) : 60);
    }
}

jack_client_t *jack_client_open(const char *name, int options, int *status, ...) {
    static jack_client_t *(*real)(const char *, int, int *, ...);
    if (!real) real = dlsym(RTLD_NEXT, "jack_client_open");
    stallIf("TRIMBELO_SHIM_STALL_OPEN", name);
    if (options & 0x04 /* JackServerName */) {
        va_list ap;
        va_start(ap, status);
        const char *server = va_arg(ap, const char *);
        va_end(ap);
        return real(name, options, status, server);
    }
    return real(name, options, status);
}

int jack_client_close(jack_client_t *client) {
    static int (*real)(jack_client_t *);
    static char *(*nameOf)(jack_client_t *);
    if (!real) real = dlsym(RTLD_NEXT, "jack_client_close");
    if (!nameOf) nameOf = dlsym(RTLD_NEXT, "jack_get_client_name");
    stallIf("TRIMBELO_SHIM_STALL_CLOSE", nameOf(client));
    return real(client);
}

__attribute__((destructor)) static void report(void) {
    const char *path = getenv("TRIMBELO_SHIM_COUNT");
    if (path == NULL) {
        return;
    }
    FILE *f = fopen(path, "a");
    if (f != NULL) {
        const char *first = atomic_load(&firstForbidden);
        fprintf(f, "callbacks %ld forbidden %ld first %s\n", atomic_load(&callbacks),
                atomic_load(&forbidden), first != NULL ? first : "-");
        fclose(f);
    }
}
