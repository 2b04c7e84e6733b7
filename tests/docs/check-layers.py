#!/usr/bin/env python3
"""The layer drawing of docs/ARCHITECTURE.md against the CMake links of the tree.

The drawing lists one folder a line, "folder/  what it holds  → the folders it links",
from the top layer down, layers apart by a blank line. Every link of a folder's targets
(target_link_libraries in its CMakeLists.txt, subfolders included) to a target of
another folder must be drawn, and nothing else; a folder may only link folders drawn
in a layer below its own.

    check-layers.py SOURCE_DIR
"""
import os
import re
import sys

NOT_LAYERS = {"tests", "bench", "fuzz", "packaging", "cmake", "docs", "scripts", "build"}
DEFINES = re.compile(r"\b(?:quorrin_library|quorrin_executable|add_library|add_executable)\(\s*([\w\-]+)")
LINKS = re.compile(r"\btarget_link_libraries\(([^)]*)\)", re.S)
DRAWN = re.compile(r"^(\w+)/\s.*?(?:→\s*(.*))?$")


def cmake_files(top, folder):
    for root, _, files in os.walk(os.path.join(top, folder)):
        if "CMakeLists.txt" in files:
            yield os.path.join(root, "CMakeLists.txt")


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def linked_folders(top):
    folders = sorted(d for d in os.listdir(top)
                     if d not in NOT_LAYERS and not d.startswith(".")
                     and os.path.isfile(os.path.join(top, d, "CMakeLists.txt")))
    owner = {}
    for folder in folders:
        for path in cmake_files(top, folder):
            for target in DEFINES.findall(strip_comments(open(path, encoding="utf-8").read())):
                owner[target] = folder
    links = {folder: set() for folder in folders}
    for folder in folders:
        for path in cmake_files(top, folder):
            for body in LINKS.findall(strip_comments(open(path, encoding="utf-8").read())):
                for word in body.split()[1:]:
                    other = owner.get(word)
                    if other is not None and other != folder:
                        links[folder].add(other)
    return links


def drawn_layers(top):
    text = open(os.path.join(top, "docs", "ARCHITECTURE.md"), encoding="utf-8").read()
    match = re.search(r"## The layers.*?```text\n(.*?)```", text, re.S)
    if not match:
        sys.exit("docs/ARCHITECTURE.md: no ```text drawing under \"## The layers\"")
    layers, layer = [], {}
    for line in match.group(1).splitlines():
        if not line.strip():
            if layer:
                layers.append(layer)
                layer = {}
            continue
        drawn = DRAWN.match(line.strip())
        if not drawn:
            sys.exit(f"docs/ARCHITECTURE.md: a line of the drawing names no folder: {line!r}")
        targets = drawn.group(2) or ""
        layer[drawn.group(1)] = {t.strip() for t in targets.split(",") if t.strip()}
    if layer:
        layers.append(layer)
    return layers


def main():
    top = sys.argv[1]
    actual = linked_folders(top)
    layers = drawn_layers(top)
    drawn = {folder: links for layer in layers for folder, links in layer.items()}
    problems = []
    for folder in sorted(set(actual) | set(drawn)):
        if folder not in drawn:
            problems.append(f"{folder}/ is not in the drawing (it links {', '.join(sorted(actual[folder])) or 'nothing'})")
        elif folder not in actual:
            problems.append(f"{folder}/ is drawn but has no targets")
        elif drawn[folder] != actual[folder]:
            problems.append(f"{folder}/ is drawn linking {', '.join(sorted(drawn[folder])) or 'nothing'}; "
                            f"its CMakeLists link {', '.join(sorted(actual[folder])) or 'nothing'}")
    level = {folder: i for i, layer in enumerate(layers) for folder in layer}
    for folder, links in drawn.items():
        for other in links:
            if other in level and level[other] <= level[folder]:
                problems.append(f"{folder}/ links {other}/, which is not drawn in a layer below it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
