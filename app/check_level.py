#!/usr/bin/env python3
"""Runs the app once in a new empty data folder and checks what it printed.

    check_level.py VELLAMOOR DATA_DIR [--expect REGEX]... [--reject REGEX]... -- ARGS...

Each --expect is a regular expression that some part of the output (standard output and standard
error together) must match; each --reject one that no part may match ("[error]" lines are always
rejected). The app must exit 0. Ends with "level check: N expectation(s), 0 problem(s)".
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path


def main(argv):
    if "--" not in argv or len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    app, data, options, args = argv[0], Path(argv[1]), argv[2:split], argv[split + 1:]
    expects, rejects = [], [r"\[error\]"]
    i = 0
    while i < len(options):
        if options[i] in ("--expect", "--reject") and i + 1 < len(options):
            (expects if options[i] == "--expect" else rejects).append(options[i + 1])
            i += 2
        else:
            print(f"level check: unknown option {options[i]}", file=sys.stderr)
            return 2
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    run = subprocess.run([app, *args, "--data", str(data)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, errors="replace")
    out = run.stdout
    problems = []
    if run.returncode != 0:
        problems.append(f"exit code {run.returncode}")
    for pattern in expects:
        if not re.search(pattern, out, re.MULTILINE):
            problems.append(f"nothing matches {pattern!r}")
    for pattern in rejects:
        m = re.search(pattern, out, re.MULTILINE)
        if m:
            line = out[out.rfind("\n", 0, m.start()) + 1:out.find("\n", m.end())]
            problems.append(f"{pattern!r} matches: {line.strip()[:300]}")
    (data / "output.txt").write_text(out)
    for p in problems:
        print(f"level check: {p}")
    if problems:
        print(f"level check: the whole output is in {data / 'output.txt'}")
    print(f"level check: {len(expects)} expectation(s), {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
