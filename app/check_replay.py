#!/usr/bin/env python3
"""Runs the app twice, each time in a new empty data folder, and compares the saves they write.

    check_replay.py VELLAMOOR DATA_DIR SAVE_NAME [--expect REGEX]... [--reject REGEX]... -- ARGS...

Both runs get ARGS plus "--save SAVE_NAME"; each must exit 0, and the output of each (standard
output and standard error together) must match every --expect and no --reject ("[error]" lines
are always rejected). The two SAVE_NAME.map files must have the same size and the same bytes,
except inside the 8-byte dates the game stamps with the wall clock (a binary date-time between
the years 2000 and 2100 in both files). Ends with "replay check: N byte(s) of dates differ,
0 problem(s)".
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

TICKS_2000 = 630822816000000000  # 100-ns ticks from 0001-01-01 to 2000-01-01
TICKS_2100 = 662380416000000000  # ... to 2100-01-01
TICKS_MASK = (1 << 62) - 1


def is_date(data, at):
    """Whether the 8 bytes at `at` read as a binary date-time of this century."""
    if at < 0 or at + 8 > len(data):
        return False
    value = int.from_bytes(data[at:at + 8], "little")
    return TICKS_2000 <= (value & TICKS_MASK) <= TICKS_2100


def differences_outside_dates(a, b):
    """Offsets where a and b differ outside a date both hold; and how many date bytes differ."""
    stray, in_dates = [], 0
    for i in range(len(a)):
        if a[i] == b[i]:
            continue
        if any(is_date(a, s) and is_date(b, s) for s in range(i - 7, i + 1)):
            in_dates += 1
        else:
            stray.append(i)
    return stray, in_dates


def run_once(app, data, args, expects, rejects, problems, label):
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    run = subprocess.run([app, *args, "--data", str(data)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, errors="replace")
    out = run.stdout
    (data / "output.txt").write_text(out)
    if run.returncode != 0:
        problems.append(f"{label}: exit code {run.returncode}")
    for pattern in expects:
        if not re.search(pattern, out, re.MULTILINE):
            problems.append(f"{label}: nothing matches {pattern!r}")
    for pattern in rejects:
        m = re.search(pattern, out, re.MULTILINE)
        if m:
            line = out[out.rfind("\n", 0, m.start()) + 1:out.find("\n", m.end())]
            problems.append(f"{label}: {pattern!r} matches: {line.strip()[:300]}")


def main(argv):
    if "--" not in argv or argv.index("--") < 3:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    app, data, save, options, args = argv[0], Path(argv[1]), argv[2], argv[3:split], argv[split + 1:]
    expects, rejects = [], [r"\[error\]"]
    i = 0
    while i < len(options):
        if options[i] in ("--expect", "--reject") and i + 1 < len(options):
            (expects if options[i] == "--expect" else rejects).append(options[i + 1])
            i += 2
        else:
            print(f"replay check: unknown option {options[i]}", file=sys.stderr)
            return 2
    problems = []
    saves = []
    for n in (1, 2):
        folder = data / f"run{n}"
        run_once(app, folder, [*args, "--save", save], expects, rejects, problems, f"run {n}")
        saves.append(folder / f"{save}.map")
    in_dates = 0
    if all(p.is_file() for p in saves):
        a, b = (p.read_bytes() for p in saves)
        if len(a) != len(b):
            problems.append(f"the saves differ in size: {len(a)} vs {len(b)} bytes")
        else:
            stray, in_dates = differences_outside_dates(a, b)
            if stray:
                problems.append(f"the saves differ at {len(stray)} byte(s) outside their dates, first at {stray[0]}")
    else:
        problems.append("a run wrote no save")
    for p in problems:
        print(f"replay check: {p}")
    if problems:
        print(f"replay check: the outputs are in {data}/run1 and {data}/run2")
    print(f"replay check: {in_dates} byte(s) of dates differ, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
