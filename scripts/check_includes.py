#!/usr/bin/env python3
"""Checks the include graph of src/ against the layers of the program.

Every folder may include only the folders below it; no folder may reach
another through a cycle; the engine (numerics, formats) reaches no console,
screen, prompt or session header, the batch runs no command, front end, screen
or prompt (they draw their plots through plot/ and write them through
pictures/), the system layer no PC, and the PC no front end, even through the
headers they include."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

# folder -> the folders its files may include (besides its own)
ALLOWED = {
    "core": set(),
    "numerics": {"core"},
    "formats": {"numerics", "core"},
    "os": {"core"},
    "pc": {"core"},
    "pictures": {"pc", "core"},
    "front_ends/headless": {"pc", "core"},
    "front_ends/terminal": {"pc", "core"},
    "front_ends/window": {"pc", "core"},
    "session": {"pc", "os", "core"},
    "plot": {"session", "pictures", "numerics", "pc", "os", "core"},
    "commands": {"plot", "session", "formats", "pictures", "numerics", "pc", "os", "core"},
    "batch": {"plot", "pictures", "formats", "numerics", "os", "core"},
    "app": {"commands", "batch", "plot", "session", "formats", "pictures", "numerics", "pc", "os",
            "core", "front_ends/headless", "front_ends/terminal", "front_ends/window"},
}
# Headers a folder must never reach, directly or through another header: the
# engine knows no screen, key or file system, and the batch runs no dialogue.
NO_DIALOGUE = r"^(commands/|front_ends/|session/(screens|prompts|entry_prompts)\.h)"
REACH_FORBIDDEN = {
    "numerics": re.compile(r"^(pc/|os/|session/|front_ends/)"),
    "formats": re.compile(r"^(pc/|os/|session/|front_ends/|plot/|commands/|pictures/)"),
    "os": re.compile(r"^(pc/|session/|front_ends/)"),
    "pc": re.compile(r"^(front_ends/|session/)"),
    "batch": re.compile(NO_DIALOGUE),
}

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

    # What the engine's folders reach through every header they include.
    for rel in sorted(r for r in includes if folder_of(r) in REACH_FORBIDDEN):
        forbidden = REACH_FORBIDDEN[folder_of(rel)]
        seen, todo = set(), list(includes[rel])
        while todo:
            target = todo.pop()
            if target in seen or target not in includes:
                continue
            seen.add(target)
            if forbidden.match(target):
                failures.append(f"{rel}: {folder_of(rel)} reaches {target}")
            todo.extend(includes[target])

    if "--graph" in sys.argv:
        for node in sorted(ALLOWED):
            print(f"{node + '/':22} -> " + ", ".join(d + "/" for d in sorted(edges.get(node, ()))))

    for line in failures:
        print("check_includes: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
