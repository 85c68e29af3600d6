#!/usr/bin/env python3
"""Runs every sample of README.md that is marked as one and compares what it prints with the sample.

usage: check_readme_samples.py VELLAMOOR README SCRATCH_DIR [LINE...]
A sample is the indented block right below a line "<!-- sample -->". Each of its lines that starts
with "build/app/vellamoor" is a command, run with VELLAMOOR in the sample's own empty folder (its
working folder and data folder; the commands of one sample share it, in order, and " && " joins two
on one line). The lines "# TEXT" below a command, and a "  # TEXT" at the end of the command's own
line, must appear in that order among the lines the command prints (standard output and standard
error together): "..." at the start or end of TEXT stands for any text there, "~" before a number
for any number. Given LINEs (README line numbers, such as those a failure names) run only the
samples that hold them."""

import concurrent.futures
import difflib
import os
import re
import shlex
import shutil
import subprocess
import sys

MARKER = "<!-- sample -->"
COMMAND = "build/app/vellamoor"
NUMBER = r"[-+]?[0-9]+(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?"
TIMEOUT_SECONDS = 900


class Sample:
    def __init__(self, line):
        self.line = line  # the marker's line in the README, 1-based
        self.last = line  # the sample's last line
        self.steps = []  # [command text, README line, [(expected text, README line)]]


def parse(name, readme_lines):
    samples, problems = [], []
    for index, text in enumerate(readme_lines):
        if text.strip() != MARKER:
            continue
        sample = Sample(index + 1)
        block = index + 1
        indent = None
        while block < len(readme_lines) and readme_lines[block].strip():
            row = readme_lines[block]
            width = len(row) - len(row.lstrip(" "))
            if indent is None:
                indent = width
            if width < indent or width < 4:
                break
            body = row[indent:].rstrip()
            if body.startswith(COMMAND):
                command, _, expected = body.partition("  # ")
                for part in command.split(" && "):
                    sample.steps.append([part.strip(), block + 1, []])
                if expected:
                    sample.steps[-1][2].append((expected.strip(), block + 1))
            elif body.startswith("#") and sample.steps:
                # One space follows the "#"; the rest is the line as printed, its own indent too.
                printed = body[1:]
                sample.steps[-1][2].append((printed[1:] if printed.startswith(" ") else printed, block + 1))
            else:
                problems.append("%s:%d: a sample line that is neither a command nor '# output': %s" % (name, block + 1, body))
            block += 1
        sample.last = block
        if not sample.steps or not any(step[2] for step in sample.steps):
            problems.append("%s:%d: a sample marker without a command and its output below it" % (name, sample.line))
        else:
            samples.append(sample)
    return samples, problems


def pattern(expected):
    text, head, tail = expected, "", ""
    if text.startswith("..."):
        text, head = text[3:].lstrip(), ".*"
    if text.endswith("..."):
        text, tail = text[:-3].rstrip(), ".*"
    pieces = re.split(r"~(?=[-+]?[0-9])", text)
    regex = re.escape(pieces[0])
    for piece in pieces[1:]:
        number = re.match(NUMBER, piece)
        regex += NUMBER + re.escape(piece[number.end():])
    return re.compile(head + regex + tail)


def run(vellamoor, folder, command):
    words = shlex.split(command)
    env = dict(os.environ, XDG_DATA_HOME=folder, HOME=folder)
    try:
        result = subprocess.run([vellamoor] + words[1:], cwd=folder, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace",
                                timeout=TIMEOUT_SECONDS, check=False)
    except subprocess.TimeoutExpired:
        return None, []
    return result.returncode, [row.rstrip() for row in result.stdout.splitlines()]


def check(vellamoor, scratch, name, sample):
    folder = os.path.join(scratch, "sample_%d" % sample.line)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    failures = []
    for command, command_line, expected in sample.steps:
        code, output = run(vellamoor, folder, command)
        if code is None:
            failures.append("%s:%d: `%s` ran longer than %d s" % (name, command_line, command, TIMEOUT_SECONDS))
            break
        position = 0
        for text, line in expected:
            regex = pattern(text)
            found = next((i for i in range(position, len(output)) if regex.fullmatch(output[i])), None)
            if found is not None:
                position = found + 1
                continue
            nearest = difflib.get_close_matches(text, output[position:], n=1, cutoff=0.0)
            earlier = any(regex.fullmatch(row) for row in output[:position])
            failures.append("%s:%d: `%s` (exit code %d) did not print, %s,\n      %s\n    %s" % (
                name, line, command, code, "after the sample's lines before it" if earlier else "as a whole line", text,
                "it came before them" if earlier else "the nearest line it printed:\n      " + (nearest[0] if nearest else "(nothing)")))
            break
    return failures


def main():
    vellamoor, readme, scratch = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    wanted = {int(line) for line in sys.argv[4:]}
    with open(readme, encoding="utf-8") as file:
        samples, problems = parse(os.path.basename(readme), file.read().splitlines())
    if wanted:
        samples = [sample for sample in samples if any(sample.line <= line <= sample.last for line in wanted)]
    if not samples:
        problems.append("no sample to check")
    os.makedirs(scratch, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for failures in pool.map(lambda sample: check(vellamoor, scratch, os.path.basename(readme), sample), samples):
            problems.extend(failures)
    for problem in problems:
        print("readme samples: " + problem)
    print("readme samples: %d sample(s), %d problem(s)" % (len(samples), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
