#!/usr/bin/env python3
"""blent-cli's `ports` and `status` over JACK beside jack_lsp, in one run: each program is
run in turn, round after round, and the medians and ratios are printed (goals: status at
most 1.5 x jack_lsp, ports at most 1.2 x). A trimbelo-sim on the same server answers
status; JACK_DEFAULT_SERVER names the server.

status is run with the ports' full names, as `ports` lists them and as Blent stores them
(the goal's case: nothing is listed), and with a part of the name, which is matched against
a listing as jack_lsp makes one."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(argv, env):
    start = time.perf_counter()
    done = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{argv[0]} failed: {done.stderr.decode(errors='replace').strip()}")
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="cli-bench-")
    env = dict(os.environ)
    for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        env[var] = os.path.join(scratch, var)
    name = f"Trimbelo-bench{os.getpid()}"
    sim = subprocess.Popen([args.sim, "--midi-api", "jack", "--name", name, "--card",
                            os.path.join(scratch, "card.bin")],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        sim.stdout.readline()  # "ready"
        listed = subprocess.run([args.cli, "--midi-api", "jack", "ports"], env=env,
                                capture_output=True, text=True, check=True).stdout
        full = {}  # "Inputs:" / "Outputs:" -> the sim's port as listed
        heading = None
        for line in listed.splitlines():
            if line.endswith(":"):
                heading = line
            elif "\t" in line and name in line:
                full.setdefault(heading, line.split("\t", 1)[1])
        runs = {
            "jack_lsp": ["jack_lsp"],
            "blent-cli ports": [args.cli, "--midi-api", "jack", "ports"],
            "blent-cli status": [args.cli, "--midi-api", "jack", "--in", full["Inputs:"],
                                 "--out", full["Outputs:"], "status"],
            "status, name part": [args.cli, "--midi-api", "jack", "--in", name, "--out", name,
                                  "status"],
        }
        times = {label: [] for label in runs}
        for _ in range(args.rounds):
            for label, argv in runs.items():
                times[label].append(timed(argv, env))
        reference = statistics.median(times["jack_lsp"])
        goals = {"blent-cli ports": 1.2, "blent-cli status": 1.5}
        for label, samples in times.items():
            median = statistics.median(samples)
            line = f"{label:<19} {median * 1e3:7.1f} ms"
            if label in goals:
                line += f"   {median / reference:4.2f} x jack_lsp (goal {goals[label]} x)"
            print(line)
    finally:
        sim.terminate()
        sim.wait()


if __name__ == "__main__":
    main()
