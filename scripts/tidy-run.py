#!/usr/bin/env python3
"""Runs clang-tidy in parallel over the sources of a build's compilation database that match a regex,
skipping every source whose last check was clean and whose inputs have not changed since.

A source's inputs are the clang-tidy binary and its version, .clang-tidy, the compile command (with
the checkout's path taken out, so another clone of the same tree hits too) and the contents of the
source and of every header the last build read for it (ninja's dependency log). Clean results are
kept as empty files named by that digest in the cache folder; a source with findings is never kept,
so it is checked again on every run.

    tidy-run.py BUILD ROOT FILE_REGEX JOBS LOG CACHE_DIR

Prints one line per finding (path relative to ROOT), then a summary on stderr; exits 1 on findings.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

FINDING = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): ")
COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def object_of(command):
    args = shlex.split(command)
    for i, arg in enumerate(args[:-1]):
        if arg == "-o":
            return args[i + 1]
    return None


def ninja_deps(build):
    """Maps each object (relative to the build folder) to the files the compiler read for it."""
    try:
        out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target = line.split(":", 1)[0]
            # A stale record (the object is older than one of its inputs) says nothing reliable.
            current = None if "STALE" in line else target
            if current:
                deps[current] = []
        elif current:
            deps[current].append(line.strip())
    return deps


class Digests:
    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def main():
    build, root, regex, jobs, log_path, cache = sys.argv[1:7]
    build = os.path.abspath(build)
    root = os.path.abspath(root)
    jobs = max(1, int(jobs))
    pattern = re.compile(regex)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if pattern.search(e["file"])]

    tidy_version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    digests = Digests()
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        config = f.read()
    deps = ninja_deps(build)
    os.makedirs(cache, exist_ok=True)

    def key_of(entry):
        obj = object_of(entry["command"])
        inputs = deps.get(obj) if obj else None
        if not inputs:
            return None
        h = hashlib.sha256()
        h.update(tidy_version.encode())
        h.update(config)
        h.update(entry["command"].replace(root, ".").replace(build, "@build").encode())
        for path in [entry["file"]] + inputs:
            full = path if os.path.isabs(path) else os.path.join(build, path)
            h.update(os.path.relpath(full, root).encode() if full.startswith(root) else full.encode())
            h.update(digests.of(full).encode())
        return h.hexdigest()

    todo = []
    skipped = 0
    for entry in entries:
        key = key_of(entry)
        if key and os.path.exists(os.path.join(cache, key)):
            skipped += 1
        else:
            todo.append((entry, key))

    def check(item):
        entry, key = item
        proc = subprocess.run(["clang-tidy", "-p", build, "-quiet", "--extra-arg=-Wno-unknown-warning-option",
                               entry["file"]], capture_output=True, text=True)
        text = COLOUR.sub("", proc.stdout + proc.stderr)
        findings = [line for line in text.splitlines() if FINDING.match(line)]
        clean = proc.returncode == 0 and not findings
        if clean and key:
            open(os.path.join(cache, key), "w").close()
        if not clean and not findings:
            findings = [f"{entry['file']}:1:1: error: clang-tidy failed (exit {proc.returncode})"]
        return entry["file"], text, findings

    found = set()
    with open(log_path, "w") as log, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for path, text, findings in pool.map(check, todo):
            log.write(f"== {path}\n{text}\n")
            for line in findings:
                found.add(line[len(root) + 1:] if line.startswith(root + "/") else line)

    for line in sorted(found):
        print(line)
    print(f"tidy: {len(todo)} sources checked, {skipped} unchanged since a clean check", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
