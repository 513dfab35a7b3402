#!/usr/bin/env bash
# Builds same_name_clients.c, starts two JACK dummy servers of its own and runs it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -Wall -o "$work/same_name_clients" "$here/same_name_clients.c" -ljack
export JACK_NO_AUDIO_RESERVATION=1
for s in a b; do
    jackd --no-realtime -n "same-name-$s-$$" -d dummy -r 48000 -p 256 >"$work/$s.log" 2>&1 &
    pids+=($!)
done
for s in a b; do
    for _ in $(seq 50); do
        jack_lsp -s "same-name-$s-$$" >/dev/null 2>&1 && break
        sleep 0.1
    done
done
"$work/same_name_clients" "same-name-a-$$" "same-name-b-$$" "${1:-200}"
