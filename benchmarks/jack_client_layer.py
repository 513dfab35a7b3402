#!/usr/bin/env python3
"""The JACK client layer's figures, each beside its reference in the same run, on JACK
servers of its own (dummy driver):

  periods per exchange in a 64 Kbit write at -p 64 and -p 256 (midi_write_card_jack: ours
      and the bare RtMidi client against the same trimbelo-sim). The sim answers from its
      own threads, into the cycle of its output client when the answer is quick enough,
      else the next: 1 period an exchange at best for a client that sends its next request
      in the cycle of the reply (ours, which stages it), 2 for one that sends it from a
      thread when the reply has been handed over (the bare RtMidi client measures that)
  the server's DSP load during those writes at -p 64, against idle (reference/dsp_load.c)
  blent-cli status against a bare C libjack client doing the same open, register,
      activate, connect and one exchange (reference/bare_status.c), alternating, medians

  benchmarks/jack_client_layer.py [BUILD_DIR]     (default: build/dev, with benchmarks)
"""

import contextlib
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "dev"))
cli = os.path.join(build, "src/app/blent-cli/blent-cli")
sim = os.path.join(build, "src/app/trimbelo-sim/trimbelo-sim")
write_bench = os.path.join(build, "benchmarks/midi_write_card_jack")
scratch = tempfile.mkdtemp(prefix="jack-layer-")
env = dict(os.environ, JACK_NO_AUDIO_RESERVATION="1")
for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
    env[var] = os.path.join(scratch, var)


def build_reference(name):
    out = os.path.join(scratch, name)
    subprocess.run(["cc", "-O2", "-o", out, os.path.join(here, "reference", name + ".c"), "-ljack"],
                   check=True)
    return out


bare_status = build_reference("bare_status")
dsp_load = build_reference("dsp_load")


def start_server(period):
    name = f"jack-layer-{period}-{os.getpid()}"
    server = subprocess.Popen(["jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "48000",
                               "-p", str(period)], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, env=env)
    e = dict(env, JACK_DEFAULT_SERVER=name)
    for _ in range(100):
        if subprocess.run(["jack_lsp"], env=e, capture_output=True).returncode == 0:
            return server, e
        time.sleep(0.1)
    sys.exit(f"jackd -p {period} did not start")


def start_sim(e, name):
    p = subprocess.Popen([sim, "--midi-api", "jack", "--name", name, "--card-size", "64"], env=e,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    p.stdout.readline()  # ready
    return p


@contextlib.contextmanager
def sim_on_server(period, name):
    """A server at this period with a sim on it; its environment."""
    server, e = start_server(period)
    try:
        s = start_sim(e, name)
        try:
            yield e
        finally:
            s.terminate()
            s.wait()
    finally:
        server.terminate()
        server.wait()


def write_runs(e, name, bench_filter=None, load=False):
    argv = [write_bench, "--benchmark_format=json"]
    if bench_filter:
        argv.append("--benchmark_filter=" + bench_filter)
    sampler = None
    if load:
        sampler = subprocess.Popen([dsp_load, "600"], env=e, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, text=True)
    done = subprocess.run(argv, env=dict(e, TRIMBELO_SIM_PORT=name), capture_output=True,
                          text=True)
    mean = None
    if sampler:
        sampler.stdin.close()
        mean = float(sampler.stdout.read().split()[0])
        sampler.wait()
    runs = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        runs[b["name"].split("/")[0]] = b
    return runs, mean


def idle_load(e, seconds=5):
    out = subprocess.run([dsp_load, str(seconds)], env=e, capture_output=True, text=True).stdout
    return float(out.split()[0])


def main():
    ours_name, bare_name = "BM_WriteCard64KbitOverJack", "BM_WriteExchangesBareRtMidi"
    for period in (64, 256):
        name = f"LayerSim{period}"
        with sim_on_server(period, name) as e:
            runs, _ = write_runs(e, name, f"{ours_name}|{bare_name}")
            ours, bare = runs[ours_name], runs[bare_name]
            failed = [r for r in (ours, bare) if r.get("error_occurred")]
            if failed:
                # A message JACK lost (a client that missed a cycle): the bare client does
                # not resend. Said, and the figures of this period left out.
                for r in failed:
                    print(f"-p {period}: {r['name']}: {r.get('error_message', 'failed')}")
                continue
            # Ours ends with the fast reply watch's quiet time (ExchangeTiming), the bare
            # client does not.
            quiet_ms = 150
            alone = ((ours["real_time"] - quiet_ms) / ours["exchanges"]) / ours["period_ms"]
            print(f"-p {period}: ours {ours['periods_per_exchange']:.2f} periods an exchange "
                  f"({ours['real_time']:.0f} ms a write), bare RtMidi "
                  f"{bare['periods_per_exchange']:.2f} ({bare['real_time']:.0f} ms): "
                  f"{ours['periods_per_exchange'] / bare['periods_per_exchange']:.3f} x the "
                  f"bare client's, {ours['periods_per_exchange']:.3f} x the floor of 1 "
                  f"({alone:.3f} without the fast run's closing quiet time)")
            if period == 64:
                idle = idle_load(e)
                _, ours_load = write_runs(e, name, ours_name, load=True)
                _, bare_load = write_runs(e, name, bare_name, load=True)
                print(f"-p 64 DSP load: idle {idle:.2f} %, our write {ours_load:.2f} % "
                      f"({ours_load / idle if idle else 0:.2f} x idle), bare RtMidi write "
                      f"{bare_load:.2f} % ({bare_load / idle if idle else 0:.2f} x idle)")
                ours_cost = (ours_load - idle) * ours["real_time"]
                bare_cost = (bare_load - idle) * bare["real_time"]
                print(f"  load above idle times the write's time (the same exchanges): ours "
                      f"{ours_cost / 1000:.1f}, bare {bare_cost / 1000:.1f} %·s")

    name = "LayerStatus"
    with sim_on_server(256, name) as e:
        ins = [f"{name}:{name}", f"{name}-01:{name}"]
        ours_argv = [cli, "--midi-api", "jack", "--in", ins[0], "--out", ins[1], "status"]
        bare_argv = [bare_status, ins[0], ins[1]]
        times = {"ours": [], "bare": []}
        for _ in range(30):
            for key, argv in (("ours", ours_argv), ("bare", bare_argv)):
                start = time.perf_counter()
                done = subprocess.run(argv, env=e, capture_output=True)
                if done.returncode != 0:
                    sys.exit(f"{argv[0]} failed: {done.stderr.decode(errors='replace')}")
                times[key].append(time.perf_counter() - start)
        o, b = statistics.median(times["ours"]), statistics.median(times["bare"])
        print(f"status: blent-cli {o * 1000:.1f} ms, bare C client {b * 1000:.1f} ms "
              f"(medians of 30): {o / b:.2f} x")


if __name__ == "__main__":
    main()
