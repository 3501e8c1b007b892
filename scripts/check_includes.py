#!/usr/bin/env python3
"""Checks the include graph of src/ against the layers of the program.

Every folder may include only the folders below it; no folder may reach
another through a cycle; numerics reaches no console, screen, prompt or
session header, even through the headers it includes."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

# folder -> the folders its files may include (besides its own)
ALLOWED = {
    "platform": set(),
    "platform/headless": {"platform"},
    "platform/terminal": {"platform"},
    "platform/window": {"platform"},
    "core": set(),
    "session": {"core", "platform"},
    "numerics": {"core"},
    "data": {"session", "core", "platform"},
    "plot": {"numerics", "session", "core", "platform"},
    "commands": {"data", "plot", "numerics", "session", "core", "platform"},
    "app": {"commands", "session", "core", "platform", "platform/headless", "platform/terminal",
            "platform/window"},
}
# Headers numerics must never reach, directly or through another header.
NUMERICS_FORBIDDEN = re.compile(r"^(platform/|session/)")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def folder_of(path):
    return os.path.dirname(path)


def main():
    includes = {}
    for dirpath, _, names in os.walk(ROOT):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, ROOT)
            with open(full, encoding="utf-8") as f:
                includes[rel] = INCLUDE.findall(f.read())

    failures = []
    edges = {}
    for rel, targets in sorted(includes.items()):
        source = folder_of(rel)
        if source not in ALLOWED:
            failures.append(f"{rel}: folder {source}/ is not a known layer")
            continue
        for target in targets:
            if target not in includes:
                failures.append(f"{rel}: includes {target}, which is not in src/")
                continue
            dest = folder_of(target)
            if dest == source:
                continue
            edges.setdefault(source, set()).add(dest)
            if dest not in ALLOWED[source]:
                failures.append(f"{rel}: {source}/ may not include {target}")

    # A cycle between folders, even through allowed-looking arrows.
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                failures.append("cycle: " + " -> ".join(path + [nxt]))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])

    # What numerics reaches through every header it includes.
    for rel in sorted(r for r in includes if folder_of(r) == "numerics"):
        seen, todo = set(), list(includes[rel])
        while todo:
            target = todo.pop()
            if target in seen or target not in includes:
                continue
            seen.add(target)
            if NUMERICS_FORBIDDEN.match(target):
                failures.append(f"{rel}: numerics reaches {target}")
            todo.extend(includes[target])

    if "--graph" in sys.argv:
        for node in sorted(ALLOWED):
            print(f"{node + '/':20} -> " + ", ".join(d + "/" for d in sorted(edges.get(node, ()))))

    for line in failures:
        print("check_includes: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
