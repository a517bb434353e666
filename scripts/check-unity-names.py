#!/usr/bin/env python3
"""The test script compiles the files of each library and test program together
(unity builds). A name local to one .cpp file (in an anonymous namespace or
static) then meets the names of the other files of its folder and of the headers
they include: a second definition breaks the build, and a same-named function
with other parameters, or a global one that the local name hides, changes
silently which one a call reaches. Lists every file-local name that another file
of the folder or an included project header also declares, and exits 1 then."""

import collections
import json
import os
import re
import subprocess
import sys

root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
os.chdir(root)
files = subprocess.run(["git", "ls-files", "--", "*.cpp", "*.h"], capture_output=True, text=True,
                       check=True).stdout.split()
include_pattern = re.compile(r'^#include "([^"]+)"', re.M)
# Test and benchmark macros, which ctags takes for functions.
macro_call = re.compile(r"[A-Z][A-Z0-9_]*")
# Declarations that can meet at namespace scope.
kinds = {"function", "prototype", "variable", "class", "struct", "enum", "typedef", "alias", "union"}


def tags(paths):
    """ctags' tags of `paths`, as (path, name, kind, scope, scope kind, file-local)."""
    out = subprocess.run(["ctags", "--languages=C++", "--language-force=C++", "--c++-kinds=+p-lz",
                          "--fields=+sZ", "--output-format=json", "-f", "-", *paths],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag" and tag.get("kind") in kinds:
            yield tag


def local_scope(tag):
    """Whether the tag sits directly in an anonymous namespace or is a file's static."""
    scope = tag.get("scope", "")
    if scope.startswith("__anon") and "::" not in scope and tag.get("scopeKind") == "namespace":
        return True
    return not scope and tag.get("file", False) and tag["path"].endswith(".cpp")


def namespace_level(tag):
    """Whether the tag is visible from other files at namespace scope (no class around it)."""
    return tag.get("scopeKind", "namespace") == "namespace" and not local_scope(tag)


def includes_of(path, seen):
    """The project headers `path` includes, directly or through other project headers."""
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return
    for header in include_pattern.findall(text):
        if header not in seen and os.path.exists(header):
            seen.add(header)
            includes_of(header, seen)


all_tags = collections.defaultdict(list)
for tag in tags(files):
    all_tags[tag["path"]].append(tag)

by_folder = collections.defaultdict(list)
for path in files:
    # The bench folder holds several programs of a few files each, not one program.
    if path.endswith(".cpp") and not path.startswith("bench/"):
        by_folder[os.path.dirname(path)].append(path)

offences = []
for folder, sources in sorted(by_folder.items()):
    headers = set()
    for source in sources:
        includes_of(source, headers)
    for source in sources:
        visible = collections.defaultdict(set)  # name -> where else it is declared
        for other in sources:
            if other != source:
                for tag in all_tags[other]:
                    if local_scope(tag) or namespace_level(tag):
                        visible[tag["name"]].add(other)
        for header in headers:
            for tag in all_tags[header]:
                if namespace_level(tag):
                    visible[tag["name"]].add(header)
        for tag in all_tags[source]:
            # Identical type aliases may repeat, and a second definition of one
            # the compiler reports itself.
            if tag["kind"] in ("typedef", "alias", "prototype") or macro_call.fullmatch(tag["name"]):
                continue
            if local_scope(tag) and tag["name"] in visible and tag["name"] != "main":
                offences.append(f"{source}: file-local '{tag['name']}' is also declared in "
                                + ", ".join(sorted(visible[tag["name"]])))

for line in sorted(set(offences)):
    print(line)
if offences:
    print("check-unity-names.py: give the file-local names above names of their own", file=sys.stderr)
    sys.exit(1)
