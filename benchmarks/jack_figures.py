#!/usr/bin/env python3
"""Prints the figures of midi_write_card_jack or link_forwarding_jack from their
Google Benchmark JSON on stdin, with the ratio the goal is about."""

import json
import sys


def exchange(runs):
    for name, b in runs.items():
        print(f"{name:<30} {b['real_time']:8.0f} ms a write, "
              f"{b.get('periods_per_exchange', 0):5.2f} periods an exchange")
    ours = runs.get("BM_WriteCard64KbitOverJack")
    bare = runs.get("BM_WriteExchangesBareRtMidi")
    if ours and bare:
        print(f"ratio: {ours['real_time'] / bare['real_time']:.2f} x the bare RtMidi client")


def link(runs):
    for name, b in runs.items():
        if name.startswith("BM_Latency"):
            print(f"{name:<32} {b['same_cycle_pct']:5.1f} % in the cycle sent, "
                  f"99th percentile {b['p99_periods']:.0f} periods "
                  f"(period {b['period_frames']:.0f})")
        else:
            print(f"{name:<32} {b['msgs_per_s']:7.0f} messages/s: "
                  f"{b['received_pct']:5.1f} % arrived")


def main():
    runs = {}
    for b in json.load(sys.stdin)["benchmarks"]:
        if "error_occurred" in b and b["error_occurred"]:
            print(f"{b['name']}: {b.get('error_message', 'failed')}")
            continue
        runs[b["name"].split("/iterations")[0].replace("/real_time", "")] = b
    {"exchange": exchange, "link": link}[sys.argv[1]](runs)


if __name__ == "__main__":
    main()
