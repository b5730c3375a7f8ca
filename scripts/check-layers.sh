#!/usr/bin/env bash
# The include order of src/ (see docs/ARCHITECTURE.md), checked on every include:
#  - core/ is portable: no <windows.h>, nothing from win32/ or posix/;
#  - posix/ includes core/ only;
#  - win32/'s folders include core/, themselves and the folders before them in
#    this order: resources framework display schedule capture dialogs app;
#  - no loop: a module (a .h with its .cpp) never reaches itself again
#    through the modules it includes.
# Prints every include that breaks this and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
exec python3 - <<'PY'
import os, re, sys

WIN32_ORDER = ["resources", "framework", "display", "schedule", "capture", "dialogs", "app"]
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

def layer(path):
    parts = path.split("/")
    if parts[0] == "win32":
        return ("win32", WIN32_ORDER.index(parts[1]) if parts[1] in WIN32_ORDER else -1)
    return (parts[0], 0)

def allowed(src, dst):
    s, d = layer(src), layer(dst)
    if d[0] == "core":
        return True
    if s[0] == "core":
        return False
    if s[0] == "posix":
        return d[0] == "posix"
    if s[0] == "win32":
        return d[0] == "win32" and 0 <= d[1] <= s[1]
    return False

problems, edges = [], {}
for root, _, files in os.walk("."):
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, name)[2:]
        module = os.path.splitext(path)[0]
        if layer(path)[1] < 0:
            problems.append(f"{path}: a folder of win32/ that has no place in the order")
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    if path.startswith("core/") and target.lower() in ("windows.h",):
                        problems.append(f"{path}:{number}: core/ includes <{target}>")
                    continue
                if "/" not in target:
                    continue
                if not allowed(path, target):
                    problems.append(f"{path}:{number}: includes \"{target}\", which lies above it")
                target_module = os.path.splitext(target)[0]
                if target_module != module:
                    edges.setdefault(module, set()).add(target_module)

# Loops, by depth-first search over the modules.
state, stack = {}, []
def visit(module):
    state[module] = "open"
    stack.append(module)
    for nxt in sorted(edges.get(module, ())):
        if state.get(nxt) == "open":
            loop = stack[stack.index(nxt):] + [nxt]
            problems.append("include loop: " + " -> ".join(loop))
        elif nxt not in state:
            visit(nxt)
    stack.pop()
    state[module] = "done"
for module in sorted(edges):
    if module not in state:
        visit(module)

if problems:
    print("Includes that break the layers (see docs/ARCHITECTURE.md):")
    print("\n".join(problems))
    sys.exit(1)
print(f"Layers: {len(edges)} modules, every include points down, no loop")
PY
