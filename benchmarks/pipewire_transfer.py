#!/usr/bin/env python3
"""A 16 Kbit write with verify (blent-cli write-card against trimbelo-sim) on PipeWire's
JACK at PipeWire's default quantum, beside the same write on a JACK2 dummy server at
-p 256, in one run, alternating; medians of the wall time. Starts both servers of its own:
jackd, and a headless PipeWire (scripts/pipewire-session in dbus-run-session, with a
runtime folder of its own).

  benchmarks/pipewire_transfer.py [BUILD_DIR] [RUNS]   (default: build/dev, 5)
"""

import glob
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, "..")
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "dev"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
cli = os.path.join(build, "src/app/blent-cli/blent-cli")
sim = os.path.join(build, "src/app/trimbelo-sim/trimbelo-sim")
configuration = os.path.join(root, "tests/fixtures/configurations/in-use-words.VRZ")
scratch = tempfile.mkdtemp(prefix="pipewire-transfer-")
base = dict(os.environ, JACK_NO_AUDIO_RESERVATION="1")
for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
    base[var] = os.path.join(scratch, var)
started = []


def wait_for_jack(e, what):
    for _ in range(100):
        if subprocess.run(["jack_lsp"], env=e, capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    sys.exit(f"{what} did not start")


def start_jack2():
    name = f"pipewire-transfer-{os.getpid()}"
    started.append(subprocess.Popen(["jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r",
                                     "48000", "-p", "256"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, env=base))
    e = dict(base, JACK_DEFAULT_SERVER=name)
    wait_for_jack(e, "jackd")
    return e


def start_pipewire():
    libjack = glob.glob("/usr/lib/*/pipewire-0.3/jack")
    if not libjack:
        sys.exit("pipewire-jack is not installed")
    run_dir = os.path.join(scratch, "pipewire")
    os.mkdir(run_dir, 0o700)
    e = dict(base, XDG_RUNTIME_DIR=run_dir, PIPEWIRE_RUNTIME_DIR=run_dir,
             LD_LIBRARY_PATH=libjack[0])
    # A session of its own, ended whole: dbus-run-session passes no signal on.
    started.append(subprocess.Popen(["dbus-run-session", "--",
                                     os.path.join(root, "scripts/pipewire-session")],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    env=dict(e, LD_LIBRARY_PATH=""), start_new_session=True))
    wait_for_jack(e, "PipeWire")
    return e


def ports_of(e, name):
    out = subprocess.run([cli, "--midi-api", "jack", "ports"], env=e, capture_output=True,
                         text=True).stdout
    found = {}
    section = None
    for line in out.splitlines():
        if line in ("Inputs:", "Outputs:"):
            section = line
        elif "\t" in line and line.split("\t", 1)[1].startswith(name):
            found[section] = line.split("\t", 1)[1]
    return found.get("Inputs:"), found.get("Outputs:")


def start_sim(e, name):
    p = subprocess.Popen([sim, "--midi-api", "jack", "--name", name, "--card-size", "16",
                          "--card", os.path.join(scratch, name + ".bin")], env=e,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    started.append(p)
    for _ in range(100):
        inp, out = ports_of(e, name)
        if inp and out:
            return inp, out
        time.sleep(0.1)
    sys.exit(f"trimbelo-sim {name} did not come up")


def write(e, ports):
    t = time.monotonic()
    r = subprocess.run([cli, "--midi-api", "jack", "--in", ports[0], "--out", ports[1], "--yes",
                        "write-card", configuration], env=e, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"write-card failed: {r.stderr}")
    return time.monotonic() - t


def main():
    try:
        systems = {"JACK2 -p 256": start_jack2(), "PipeWire, default quantum": start_pipewire()}
        ports = {k: start_sim(e, f"bench{i}-{os.getpid()}") for i, (k, e) in
                 enumerate(systems.items())}
        times = {k: [] for k in systems}
        for _ in range(runs):
            for k, e in systems.items():
                times[k].append(write(e, ports[k]))
        for k, t in times.items():
            print(f"{k:<28} median {statistics.median(t):6.3f} s  "
                  f"({', '.join(f'{x:.3f}' for x in t)})")
        jack2, pipewire = (statistics.median(t) for t in times.values())
        print(f"ratio: PipeWire {pipewire / jack2:.2f} x JACK2 (goal <= 1.1)")
    finally:
        for p in reversed(started):
            if p.args[0] == "dbus-run-session":
                os.killpg(p.pid, signal.SIGTERM)
            else:
                p.send_signal(signal.SIGTERM)
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


if __name__ == "__main__":
    main()
