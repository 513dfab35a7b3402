#!/usr/bin/env python3
"""The Windows blent-cli (under wine) against the native one: one session of commands on
each, in folders of their own, must give the same exit codes, the same standard output and
error, and the same bytes in every file they leave.

    compare_cli.py NATIVE_BLENT_CLI WINDOWS_BLENT_CLI WINE_RUN SCRATCH
                   [--examples NATIVE_FOLDER WINDOWS_FOLDER] CONFIGURATION...

With --examples, the example configurations that each build's blent-examples made (the
Windows one under wine) must be the same files too.
"""

import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

native, windows, wine_run = (str(Path(p).resolve()) for p in sys.argv[1:4])
scratch = Path(sys.argv[4]).resolve()
rest = sys.argv[5:]
examples = None
if rest[:1] == ["--examples"]:
    examples = (Path(rest[1]), Path(rest[2]))
    rest = rest[3:]
inputs = [Path(p).resolve() for p in rest]

# A name beyond the 8-bit code pages: the path must reach the file system whole.
UTF8_NAME = "Caf\u00e9 \u266a \u97f3.VRZ"

# Sessions that share nothing, each in a folder of its own, run side by side.
sessions = {"new": [
    ["new", "a.VRZ"],
    ["check", "a.VRZ"],
    ["describe", "a.VRZ"],
    ["show", "--json", "a.VRZ"],
    ["show", "a.VRZ"],
    ["--virtual-box", "card.bin", "status"],
    ["--virtual-box", "card.bin", "--yes", "write-card", "a.VRZ"],
    ["--virtual-box", "card.bin", "--yes", "read-card", "b.VRZ"],
    ["new", UTF8_NAME],
    ["check", UTF8_NAME],
    ["new", "a.VRZ"],  # refused: the file exists
    ["check", "missing.VRZ"],
    ["show", "--json", "b.VRZ"],
]}
for index, source in enumerate(inputs):
    sessions[f"in{index}"] = [
        ["check", "in.VRZ"],
        ["describe", "in.VRZ"],
        ["show", "--json", "in.VRZ", ">", "in.json"],
        ["import", "in.json", "imported.VRZ"],
        ["--virtual-box", "card.bin", "--yes", "write-card", "in.VRZ"],
        ["--virtual-box", "card.bin", "--yes", "read-card", "read.VRZ"],
        ["--virtual-box", "card.bin", "status"],
    ]


def run(program, folder, session):
    """Runs a session in folder; gives what each command said."""
    said = []
    for step in session:
        args, target = (step[:-2], step[-1]) if ">" in step else (step, None)
        result = subprocess.run(program + args, cwd=folder, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=120)
        if target:
            (folder / target).write_bytes(result.stdout)
        said.append((args, result.returncode, result.stdout, result.stderr))
    return said


def files_in(folder):
    return {p.relative_to(folder).as_posix(): p.read_bytes()
            for p in sorted(folder.rglob("*")) if p.is_file()}


programs = {"native": [native], "windows": [wine_run, windows]}
jobs = {}
with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
    for side, program in programs.items():
        shutil.rmtree(scratch / side, ignore_errors=True)
        for name, session in sessions.items():
            folder = scratch / side / name
            folder.mkdir(parents=True)
            if name.startswith("in"):
                shutil.copyfile(inputs[int(name[2:])], folder / "in.VRZ")
            jobs[side, name] = pool.submit(run, program, folder, session)
results = {key: job.result() for key, job in jobs.items()}

failures = 0
checks = 0
said = [pair for name in sessions
        for pair in zip(results["native", name], results["windows", name])]
for (args, code_n, out_n, err_n), (_, code_w, out_w, err_w) in said:
    for what, n, w in (("exit status", code_n, code_w), ("standard output", out_n, out_w),
                       ("standard error", err_n, err_w)):
        checks += 1
        if n != w:
            failures += 1
            print(f"FAIL blent-cli {' '.join(args)}: {what} differs\n"
                  f"  native:  {n!r:.400}\n  windows: {w!r:.400}")
files_n, files_w = files_in(scratch / "native"), files_in(scratch / "windows")
if files_n.keys() != files_w.keys():
    failures += 1
    print(f"FAIL the files differ: native {sorted(files_n)} windows {sorted(files_w)}")
for name in sorted(files_n.keys() & files_w.keys()):
    checks += 1
    if files_n[name] != files_w[name]:
        failures += 1
        print(f"FAIL {name}: the bytes differ ({len(files_n[name])} and {len(files_w[name])})")
if f"new/{UTF8_NAME}" not in files_w:
    failures += 1
    print(f"FAIL the Windows blent-cli did not make {UTF8_NAME!r}")

if examples:
    made_n, made_w = files_in(examples[0]), files_in(examples[1])
    checks += 1
    if not made_n or made_n != made_w:
        failures += 1
        print(f"FAIL the examples differ: native {sorted(made_n)} windows {sorted(made_w)}")
checks += 2
print(f"compare_cli: {len(said)} commands and {len(files_n)} files compared")
print(f"{checks - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
