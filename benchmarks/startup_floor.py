#!/usr/bin/env python3
"""Blent's start beside the floor of a Qt Widgets program's, in one run, on one X display.

The floor is benchmarks/floor/startup_floor: a bare QMainWindow with a menu bar and a
status bar. For each case: the time from launch to the main window's MapNotify (not the
splash's), median of --runs, the cases taken in turn so that none always follows the
same one; then Blent's median as a multiple of the floor's (goal: at most 1.15).

  startup_floor.py --blent build/release/src/app/blent/blent \\
                   --floor build/release/benchmarks/startup_floor \\
                   --sim build/release/src/app/trimbelo-sim/trimbelo-sim

It starts its own Xvfb and, unless JACK_DEFAULT_SERVER names a running one, its own JACK
dummy server (-r 48000 -p 256) with a trimbelo-sim on it, so that Blent has MIDI devices,
as window_first.py does (whose pieces it uses).
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_first import (Case, Display, jack_clients, settle_jack, start_display,  # noqa: E402
                          start_jack, start_sim, stop)

GOAL = 1.15


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--blent", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="startup-floor-")
    helpers = []
    try:
        base = start_display(helpers)
        start_jack(base, helpers, "startup-floor")
        start_sim(args.sim, base, scratch, "Floor box", helpers)
        display = Display(base["DISPLAY"])

        blent = [args.blent, "--midi-api", "jack"]
        title = "Trimbelo Configuration Builder"
        floor = Case("floor: QMainWindow, menu and status bar", "Startup floor", [args.floor])
        cases = [
            floor,
            Case("Blent, no synthesiser", title, blent, "AuditionDevice=1224\n"),
            Case("Blent, synthesiser chosen", title, blent,
                 "AuditionDevice=1225\nAuditionDeviceName=Built-in synthesiser\n"),
            Case("Blent, first start", title, blent, ""),
        ]
        alone = jack_clients(base)
        # One start of each first, not counted: the files are in the page cache after it.
        for case in cases:
            process, _, _ = case.launch(display, base, scratch)
            stop(process)
            settle_jack(base, alone)
        for run in range(args.runs):
            for case in cases[run % len(cases):] + cases[:run % len(cases)]:
                process, launch, _ = case.launch(display, base, scratch)
                stop(process)
                if launch is not None:
                    case.launches.append(launch)
                settle_jack(base, alone)

        floor_median = statistics.median(floor.launches)
        print(f"{'case':42} {'median s':>9} {'min s':>7} {'max s':>7} {'x floor':>8}")
        for case in cases:
            if not case.launches:
                print(f"{case.name:42} no window")
                continue
            median = statistics.median(case.launches)
            print(f"{case.name:42} {median:9.3f} {min(case.launches):7.3f} "
                  f"{max(case.launches):7.3f} {median / floor_median:8.2f}")
        print(f"goal: Blent at most {GOAL:.2f} x the floor ({len(floor.launches)} runs each)")
    finally:
        for helper in reversed(helpers):
            stop(helper)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
