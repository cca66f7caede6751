#!/usr/bin/env bash
# Checks that includes point down the layers of the source tree, and finds the largest include
# circle. The layers, from the top; a folder may include its own files, the folders of its own
# layer and every folder of a lower layer, never a folder of a higher one:
#
#   7  tests bench fuzz          the test programs, benchmarks and fuzz targets
#   6  app tools                 the application object and main frame; the companion programs
#   5  explorer basis diagrams   the views and windows over the controller, and the clients that
#      palettes evaluation       drive it (evaluation's reports and grids, the automation server)
#      automation
#   4  controller                the controller record and its operations; it declares the small
#                                interfaces the frame and the views implement, and never names them
#   3  project exchange          the features the controller uses: project files and security,
#      simulator                 plant-design exchange, simulator data
#   2  imports diagram           stand-ins of the imported libraries; the diagram framework
#   1  resources                 the resource tables (menus, dialog templates, strings, icons)
#   0  platform                  the stand-in for the platform interfaces, on Qt and C libraries
#
# An include is resolved as the compiler resolves a quoted include here: beside the including
# file first, then from the repository root. Includes of files outside the repository are not
# part of the graph.
#
# Prints every include from a lower folder to a higher one, then the largest strongly connected
# component of the file include graph (the largest include circle), its size and the folders it
# spans. A header and the source files that carry it out are one node of that graph: a source
# belongs to the header it includes whose name is its own name, or the start of it followed by
# "_" (zovshell_views.cpp carries out zovshell.h, wherever it lies), so a header whose source
# includes a caller's header closes a circle through that source. A test, benchmark or fuzz
# target carries out nothing. Exits 1 when an include points up or the largest circle spans more
# than one folder.
#
# usage: scripts/check_layers.sh [root]      (root defaults to this checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

git ls-files -- '*.h' '*.hpp' '*.c' '*.cpp' '*.inc' | python3 -c '
import os, re, sys
from collections import Counter, defaultdict

LAYERS = [
    ["platform"],
    ["resources"],
    ["imports", "diagram"],
    ["project", "exchange", "simulator"],
    ["controller"],
    ["explorer", "basis", "diagrams", "palettes", "evaluation", "automation"],
    ["app", "tools"],
    ["tests", "bench", "fuzz"],
]
rank = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}

files = [line.strip() for line in sys.stdin if line.strip()]
known = set(files)
include = re.compile(r"^\s*#\s*include\s*\"([^\"]+)\"")

def folder(path):
    return path.split("/", 1)[0] if "/" in path else "."

def unit(path):
    return os.path.splitext(path)[0]

def resolve(source, name):
    for candidate in (os.path.join(os.path.dirname(source), name), name):
        candidate = os.path.normpath(candidate)
        if candidate in known:
            return candidate
    return None

includes = defaultdict(list)
for source in files:
    with open(source, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = include.match(line)
            if match:
                target = resolve(source, match.group(1))
                if target is not None:
                    includes[source].append((number, target))

def owner(source):
    if source.endswith((".h", ".hpp", ".inc")) or rank.get(folder(source)) == len(LAYERS) - 1:
        return unit(source)
    name = os.path.basename(unit(source))
    best = None
    for _, target in includes[source]:
        stem = os.path.basename(unit(target))
        if (name == stem or name.startswith(stem + "_")) and (best is None or len(stem) > len(os.path.basename(best))):
            best = unit(target)
    return best or unit(source)

unit_of = {source: owner(source) for source in files}
edges = defaultdict(set)
upward = []
unplaced = set()
for source in files:
    for number, target in includes[source]:
        if unit_of[source] != unit_of[target]:
            edges[unit_of[source]].add(unit_of[target])
        here, there = folder(source), folder(target)
        for f in (here, there):
            if f not in rank:
                unplaced.add(f)
        if here in rank and there in rank and rank[there] > rank[here]:
            upward.append(f"{source}:{number}: {here} (layer {rank[here]}) includes "
                          f"{target} ({there}, layer {rank[there]})")

# Tarjan, without recursion: the graph is deep enough to exhaust the interpreter stack.
index, low, on_stack, stack, components = {}, {}, set(), [], []
counter = 0
for start in sorted(set(unit_of.values())):
    if start in index:
        continue
    work = [(start, iter(sorted(edges[start])))]
    index[start] = low[start] = counter; counter += 1
    stack.append(start); on_stack.add(start)
    while work:
        node, children = work[-1]
        advanced = False
        for child in children:
            if child not in index:
                index[child] = low[child] = counter; counter += 1
                stack.append(child); on_stack.add(child)
                work.append((child, iter(sorted(edges[child]))))
                advanced = True
                break
            if child in on_stack:
                low[node] = min(low[node], index[child])
        if advanced:
            continue
        work.pop()
        if work:
            parent = work[-1][0]
            low[parent] = min(low[parent], low[node])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop(); on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(component)

print(f"Includes from a lower folder to a higher one: {len(upward)}")
for line in upward:
    print("  " + line)
if unplaced:
    print("Folders in no layer: " + " ".join(sorted(unplaced)))

# The largest circle is the one with the most files, the sources of each header counted.
files_of = defaultdict(list)
for source in files:
    files_of[unit_of[source]].append(source)
largest = max(components, key=lambda c: sum(len(files_of[u]) for u in c)) if components else []
members = sorted(source for u in largest for source in files_of[u])
spans = Counter(folder(member) for member in members)
if len(largest) > 1:
    folders = ", ".join(f"{name} {count}" for name, count in spans.most_common())
    print(f"Largest include circle: {len(members)} files in {len(spans)} folders ({folders})")
    for member in members:
        print("  " + member)
else:
    print("Largest include circle: none")

sys.exit(1 if upward or unplaced or len(spans) > 1 else 0)
'
