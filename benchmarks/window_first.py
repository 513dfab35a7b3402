#!/usr/bin/env python3
"""Blent's start and idle beside VMPK's, in one run, on one X display and one JACK server.

For each case: the time from launch to the main window's MapNotify (not the splash's),
median of --runs; then, started once more and left alone: memory as PSS (and, for the
ratios, PSS without the JACK server's shared memory) after the start has settled, and
over --idle seconds of idling: CPU, the threads that woke and how often, and the JACK
server's own CPU beside the server's before Blent started (its cost per client of ours);
and with the synthesiser chosen, Blent's CPU while it still renders silence (before the
output pauses after 10 s of it).

Cases: Blent with the built-in synthesiser chosen, Blent without it, Blent's first start
(no settings: the synthesiser is tried after the window), and VMPK with default settings
(Debian package vmpk, only a reference: install it for this measurement alone).

  window_first.py --blent build/dev/src/app/blent/blent \\
                  --sim build/dev/src/app/trimbelo-sim/trimbelo-sim

It starts its own Xvfb and, unless JACK_DEFAULT_SERVER names a running one, its own JACK
dummy server (-r 48000 -p 256), and a trimbelo-sim on it, so that Blent has MIDI devices.
"""
import argparse
import atexit
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Display:
    """An X connection that watches the root window for windows being mapped."""

    def __init__(self, name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        self.d = x.XOpenDisplay(name.encode())
        if not self.d:
            sys.exit("cannot open display " + name)
        x.XSelectInput(self.d, x.XDefaultRootWindow(self.d), SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.d)
        self.event = (ctypes.c_long * 24)()

    def drain(self):
        while self.x.XPending(self.d):
            self.x.XNextEvent(self.d, self.event)

    def wait_for_map(self, title, deadline):
        """The time at which a window whose name starts with title was mapped, or None."""
        fd = self.x.XConnectionNumber(self.d)
        while True:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, self.event)
                now = time.monotonic()
                if self.event[0] & 0xFFFFFFFF != MAP_NOTIFY:
                    continue
                name = ctypes.c_char_p()
                if self.x.XFetchName(self.d, self.event[5], ctypes.byref(name)) and name.value:
                    found = name.value.decode(errors="replace").startswith(title)
                    if found:
                        return now
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([fd], [], [], left)


def cpu_seconds(pid, task=None):
    path = f"/proc/{pid}/task/{task}/stat" if task else f"/proc/{pid}/stat"
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def wakeups(pid):
    """Context switches of each thread: {tid: (name, count)}."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                count = sum(int(line.split()[1]) for line in f
                            if line.startswith(("voluntary_ctxt", "nonvoluntary_ctxt")))
            out[tid] = (name, count)
        except OSError:
            pass
    return out


def pss_kb(pid):
    """PSS, and PSS without the JACK server's shared memory (its segments in /dev/shm,
    mapped by every process with a client and split between them, so that the figure
    depends on how many programs are on the server)."""
    total = jack = 0
    mapping = ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if parts and "-" in parts[0] and not parts[0].endswith(":"):
                mapping = parts[5] if len(parts) > 5 else ""
            elif parts and parts[0] == "Pss:":
                total += int(parts[1])
                if mapping.startswith("/dev/shm/jack"):
                    jack += int(parts[1])
    return total, total - jack


def jack_clients(env):
    out = subprocess.run(["jack_lsp"], env=env, capture_output=True, text=True).stdout
    return {line.split(":", 1)[0] for line in out.splitlines() if ":" in line}


def settle_jack(env, clients):
    """Waits until the JACK server has let the clients of a stopped program go: a start
    while it still does is slower, which is not the next program's own cost."""
    for _ in range(100):
        if jack_clients(env) <= clients:
            break
        time.sleep(0.05)
    time.sleep(0.3)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_display(helpers):
    """An Xvfb of its own (in helpers, to be stopped); the environment that uses it."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp",
                             "-screen", "0", "1280x1024x24"], pass_fds=[write_fd],
                            stderr=subprocess.DEVNULL)
    helpers.append(xvfb)
    os.close(write_fd)
    display_name = ":" + os.read(read_fd, 16).decode().strip()
    base = dict(os.environ, DISPLAY=display_name, JACK_NO_AUDIO_RESERVATION="1")
    base.pop("QT_QPA_PLATFORM", None)
    return base


def start_jack(base, helpers, name):
    """The JACK server JACK_DEFAULT_SERVER names when it runs, else a dummy one of its own
    (in helpers); its process id. Sets base's JACK_DEFAULT_SERVER."""
    if base.get("JACK_DEFAULT_SERVER") and subprocess.run(
            ["jack_lsp"], env=base, capture_output=True).returncode == 0:
        found = subprocess.run(["pgrep", "-n", "-f", "--", "-n " + base["JACK_DEFAULT_SERVER"]],
                               capture_output=True, text=True).stdout.split()
        if not found:
            sys.exit("the JACK server's process is not found: leave JACK_DEFAULT_SERVER unset")
        return int(found[0])
    base["JACK_DEFAULT_SERVER"] = f"trimbelo-{name}-{os.getpid()}"
    helpers.append(subprocess.Popen(
        ["jackd", "--no-realtime", "-n", base["JACK_DEFAULT_SERVER"], "-d", "dummy",
         "-r", "48000", "-p", "256"], env=base, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL))
    for _ in range(100):
        if subprocess.run(["jack_lsp"], env=base, capture_output=True).returncode == 0:
            return helpers[-1].pid
        time.sleep(0.1)
    sys.exit("the JACK server did not start (jackd allows a few servers only: "
             "name a running one with JACK_DEFAULT_SERVER)")


def start_sim(sim, base, scratch, name, helpers):
    """A trimbelo-sim on the JACK server (in helpers), its card in scratch, so that Blent
    has MIDI devices; given a second to offer its ports."""
    helpers.append(subprocess.Popen([sim, "--midi-api", "jack", "--name",
                                     f"{name} {os.getpid()}",
                                     "--card", os.path.join(scratch, "card.bin")],
                                    env=base, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
    time.sleep(1.0)


_runtime_root = None


def runtime_folder(home):
    """A runtime folder in memory, as a login session's (/run/user/UID is a tmpfs), when
    /dev/shm is there: on disk, the sync of Blent's single-instance lock would wait for a
    disk that other programs keep busy, which a user's start does not."""
    global _runtime_root
    if not os.path.isdir("/dev/shm"):
        path = os.path.join(home, "runtime")
    else:
        if _runtime_root is None:
            _runtime_root = tempfile.mkdtemp(prefix="trimbelo-runtime-", dir="/dev/shm")
            atexit.register(shutil.rmtree, _runtime_root, True)
        path = os.path.join(_runtime_root, os.path.basename(home))
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


class Case:
    def __init__(self, name, title, command, settings=None):
        self.name = name
        self.title = title
        self.command = command
        self.settings = settings  # Blent's settings file, None for none
        self.launches = []

    def environment(self, base, home):
        env = dict(base)
        for key, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            path = os.path.join(home, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[key] = path
        env["XDG_RUNTIME_DIR"] = runtime_folder(home)
        if self.settings is not None:
            folder = os.path.join(home, "config", "Dravelle")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "Blent.conf"), "w") as f:
                f.write("[General]\n" + self.settings)
        env["BLENT_MESSAGES"] = "stderr"  # a message box would hide what is measured
        return env

    def launch(self, display, base, scratch):
        home = tempfile.mkdtemp(dir=scratch)
        env = self.environment(base, home)
        display.drain()
        start = time.monotonic()
        process = subprocess.Popen(self.command, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        mapped = display.wait_for_map(self.title, start + 30)
        return process, (mapped - start if mapped else None), home


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--blent", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--vmpk", default="vmpk")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--settle", type=float, default=12.0,
                        help="seconds after the window before memory and idle are measured "
                             "(more than the synthesiser's 10 s of silence)")
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    if shutil.which(args.vmpk) is None:
        sys.exit("vmpk is not installed (apt-get install vmpk): it is the reference")

    scratch = tempfile.mkdtemp(prefix="window-first-")
    helpers = []
    try:
        base = start_display(helpers)
        jackd = start_jack(base, helpers, "window-first")
        start_sim(args.sim, base, scratch, "Bench box", helpers)
        display = Display(base["DISPLAY"])

        blent = [args.blent, "--midi-api", "jack"]
        title = "Trimbelo Configuration Builder"
        cases = [
            Case("Blent, synthesiser chosen", title, blent,
                 "AuditionDevice=1225\nAuditionDeviceName=Built-in synthesiser\n"),
            Case("Blent, no synthesiser", title, blent, "AuditionDevice=1224\n"),
            Case("Blent, first start", title, blent, ""),
            Case("VMPK, default settings", "Virtual MIDI Piano Keyboard", [args.vmpk]),
        ]
        alone_clients = jack_clients(base)
        for run in range(args.runs):
            # Each case in turn comes first, so that no case always follows the same one.
            for case in cases[run % len(cases):] + cases[:run % len(cases)]:
                process, launch, _ = case.launch(display, base, scratch)
                stop(process)
                if launch is not None:
                    case.launches.append(launch)
                settle_jack(base, alone_clients)

        def jackd_cpu(seconds):
            before = cpu_seconds(jackd)
            time.sleep(seconds)
            return (cpu_seconds(jackd) - before) / seconds

        jack_alone = jackd_cpu(args.idle)
        print(f"{'case':28} {'launch s':>9} {'PSS MB':>8} {'-JACK':>8} {'idle CPU':>9} "
              f"{'wake/s':>7} {'jackd CPU':>10} {'clients':>8}")
        results = {}
        running_cpu = float("nan")
        for case in cases:
            process, _, _ = case.launch(display, base, scratch)
            waited = 0.0
            if case.name == "Blent, synthesiser chosen":
                # Before its pause the synthesiser renders silence: what the pause saves.
                time.sleep(2.0)
                before = cpu_seconds(process.pid)
                time.sleep(5.0)
                running_cpu = (cpu_seconds(process.pid) - before) / 5.0
                waited = 7.0
            time.sleep(max(0.0, args.settle - waited))
            pss, private = pss_kb(process.pid)
            clients = len(jack_clients(base) - alone_clients)
            before_cpu = cpu_seconds(process.pid)
            before_wake = wakeups(process.pid)
            jack_cpu = jackd_cpu(args.idle)
            cpu = (cpu_seconds(process.pid) - before_cpu) / args.idle
            after_wake = wakeups(process.pid)
            stop(process)
            rates = sorted(((after_wake[t][1] - before_wake[t][1]) / args.idle, after_wake[t][0])
                           for t in after_wake if t in before_wake)
            busy = [f"{name} {rate:.1f}/s" for rate, name in reversed(rates) if rate >= 0.5]
            launch = statistics.median(case.launches) if case.launches else float("nan")
            results[case.name] = (launch, private)
            print(f"{case.name:28} {launch:9.3f} {pss / 1024:8.1f} {private / 1024:8.1f} "
                  f"{cpu * 100:8.2f}% {sum(r for r, _ in rates):7.1f} "
                  f"{(jack_cpu - jack_alone) * 100:+9.2f}% {clients:8d}")
            print(f"{'':28} threads waking: {', '.join(busy) if busy else 'none'}")
            settle_jack(base, alone_clients)
        print(f"Blent with the synthesiser still running (2 to 7 s after the window): "
              f"{running_cpu * 100:.2f}% of a core")
        print(f"JACK server alone: {jack_alone * 100:.2f}% of a core "
              f"(the jackd column is the change with the case running; per client of the "
              f"case it is that divided by its clients)")
        vmpk_launch, vmpk_pss = results["VMPK, default settings"]
        for name in ("Blent, synthesiser chosen", "Blent, no synthesiser", "Blent, first start"):
            launch, pss = results[name]
            print(f"ratio {name}: launch {launch / vmpk_launch:.2f} x VMPK, "
                  f"PSS without JACK's shared memory {pss / vmpk_pss:.2f} x VMPK's "
                  f"(goals: at most 0.6)")
    finally:
        for helper in reversed(helpers):
            stop(helper)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
