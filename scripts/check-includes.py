#!/usr/bin/env python3
"""Compiles every source file of the project on its own, syntax only.

The test builds compile in unity batches, where a header that one file of a batch
includes serves the files after it too: a file that forgets an include still builds
there and breaks only where it is compiled alone (the run command's build). This check
takes the compile commands of a build folder configured without unity batches, makes
the headers that moc and uic generate (and nothing else of the build), then runs each
command with -fsyntax-only, side by side. Prints the errors of every file that fails; exit status 1
when one does.

    check-includes.py BUILD_DIR JOBS
"""

import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Options that name an output; the check writes nothing.
OUTPUT_OPTIONS_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
OUTPUT_FLAGS = {"-MD", "-MMD", "-c"}


def syntax_only(arguments):
    kept = []
    skip_value = False
    for argument in arguments:
        if skip_value:
            skip_value = False
        elif argument in OUTPUT_OPTIONS_WITH_VALUE:
            skip_value = True
        elif argument not in OUTPUT_FLAGS:
            kept.append(argument)
    return kept + ["-fsyntax-only"]


def project_sources(build_dir):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(build_dir)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as listing:
        entries = json.load(listing)
    for entry in entries:
        source = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
        # Generated sources (moc, rcc) live in the build folder and are not ours to check.
        if source.startswith(root + os.sep) and not source.startswith(build + os.sep):
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            yield source, entry["directory"], syntax_only(arguments)


def generate_headers(build_dir, jobs):
    """Runs each target's moc and uic step as its build would, without the libraries
    that the build makes those steps wait for."""
    infos = []
    for folder, _, files in os.walk(build_dir):
        if "AutogenInfo.json" in files:
            infos.append(os.path.join(folder, "AutogenInfo.json"))

    def run(info):
        return subprocess.run(["cmake", "-E", "cmake_autogen", info, ""], capture_output=True, text=True, check=False)

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for info, result in zip(infos, pool.map(run, infos)):
            if result.returncode != 0:
                print(result.stdout + result.stderr, end="")
                print(f"check-includes: generating headers failed: {info}", file=sys.stderr)
                return False
    return True


def check(job):
    source, directory, arguments = job
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True, check=False)
    return source, result.returncode, result.stdout + result.stderr


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    build_dir, jobs = sys.argv[1], int(sys.argv[2])
    commands = sorted(set((s, d, tuple(a)) for s, d, a in project_sources(build_dir)))
    if not commands:
        print(f"check-includes: no compile commands in {build_dir}", file=sys.stderr)
        return 1
    if not generate_headers(build_dir, jobs):
        return 1
    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, status, output in pool.map(check, commands):
            if status != 0:
                failed.append(source)
                print(output, end="")
    print(f"check-includes: {len(commands)} files compiled alone, {len(failed)} failed")
    for source in failed:
        print(f"check-includes: does not compile alone: {source}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
