"""Checks that every include points downward, in the order of src/layers.txt: `check_layers.py [CHECKOUT]`.

Each line of that file names a layer, lowest first. A line may go on to list the layer's sub-folders in order, with "."
for the files at its root: a sub-folder then includes only from itself, from those listed before it, and from lower
layers. Where two sub-folders need each other by nature, the include of the lower one names its reason on its line, as
`#include "engine/pages/page.h"  // upward: <reason>`; the order of the layers themselves has no such exception.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')
UPWARD_REASON = re.compile(r"//\s*upward:\s*(\S.*)?$")
# The board stands for code of other makers: it shares general helpers with the driver, but none of its state.
HIGHEST_LAYER_OF_BOARD = "graphics"
TEST_FOLDERS = ("tests", "simulator", "support")
ROOT_OF_LAYER = "."


def read_layers(text):
    """The layers in order, and for those that order their sub-folders, that order."""
    lines = [line.split() for line in text.splitlines() if line.strip()]
    return [words[0] for words in lines], {words[0]: words[1:] for words in lines if words[1:]}


def allowed_folders(layers):
    """For each folder of the product, the folders that it may include from."""
    allowed = {layer: set(layers[: index + 1]) for index, layer in enumerate(layers)}
    allowed["runtime"] = {"runtime", *layers}
    allowed["board"] = {"board", *allowed[HIGHEST_LAYER_OF_BOARD]}
    return allowed


def folder_of(include, folders):
    path = include.removeprefix("src/")
    return next((folder for folder in sorted(folders, key=len, reverse=True) if path.startswith(folder + "/")), None)


def sub_folder_of(path, layer):
    rest = path.removeprefix("src/").removeprefix(layer + "/")
    return rest.split("/")[0] if "/" in rest else ROOT_OF_LAYER


def sub_folder_fault(name, layer, include, order):
    """Why `name`, in a layer whose sub-folders are ordered, must not include `include` of the same layer."""
    source, target = sub_folder_of(name, layer), sub_folder_of(include, layer)
    if source not in order:
        return f"{layer}/{source} is not in the order of {layer} in src/layers.txt, so it must not include {include}"
    if target != source and target not in order[: order.index(source)]:
        return f"{layer}/{source} must not include {include}, which {layer} orders after it"
    return None


def faults_in_file(path, name, folder, allowed, orders):
    for number, line in enumerate(path.read_text().splitlines(), start=1):
        if not (match := INCLUDE.match(line)):
            continue
        target = folder_of(match[1], [*allowed, *TEST_FOLDERS])
        if ".." in match[1].split("/"):
            yield number, f"{match[1]} must be named from src/"
        elif target and target not in allowed[folder]:
            yield number, f"{folder} must not include {match[1]}"
        elif target == folder and folder in orders:
            fault = sub_folder_fault(name, folder, match[1], orders[folder])
            reason = UPWARD_REASON.search(line)
            if reason and not fault:
                yield number, f"{match[1]} is marked upward, but the order of {folder} allows it"
            elif reason and not reason[1]:
                yield number, f"the upward include of {match[1]} gives no reason"
            elif fault and not reason:
                yield number, fault


def find_faults(root):
    layers, orders = read_layers((root / "src" / "layers.txt").read_text())
    allowed = allowed_folders(layers)
    sources = [path for top in ("src", "board") for path in (root / top).rglob("*") if path.suffix in (".h", ".cpp")]
    for path in sorted(sources):
        name = path.relative_to(root).as_posix()
        if folder := folder_of(name, allowed):
            faults = faults_in_file(path, name, folder, allowed, orders)
            yield from (f"{name}:{number}: {fault}" for number, fault in faults)
        else:
            yield f"{name}: belongs to no layer"


if __name__ == "__main__":
    checkout = Path(sys.argv[1]) if sys.argv[1:] else Path(__file__).resolve().parent.parent
    sys.exit("\n".join(find_faults(checkout)) or 0)
