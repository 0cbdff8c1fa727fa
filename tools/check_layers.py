"""Checks that every include points downward, in the order of src/layers.txt: `check_layers.py [CHECKOUT]`."""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')
# The board stands for code of other makers: it shares general helpers with the driver, but none of its state.
HIGHEST_LAYER_OF_BOARD = "graphics"
TEST_FOLDERS = ("tests", "simulator", "support")


def allowed_folders(layers):
    """For each folder of the product, the folders that it may include from."""
    allowed = {layer: set(layers[: index + 1]) for index, layer in enumerate(layers)}
    allowed["runtime"] = {"runtime", *layers}
    allowed["board"] = {"board", *allowed[HIGHEST_LAYER_OF_BOARD]}
    return allowed


def folder_of(include, folders):
    path = include.removeprefix("src/")
    return next((folder for folder in folders if path.startswith(folder + "/")), None)


def faults_in_file(path, folder, allowed):
    for number, line in enumerate(path.read_text().splitlines(), start=1):
        if not (match := INCLUDE.match(line)):
            continue
        target = folder_of(match[1], [*allowed, *TEST_FOLDERS])
        if ".." in match[1].split("/"):
            yield number, f"{match[1]} must be named from src/"
        elif target and target not in allowed[folder]:
            yield number, f"{folder} must not include {match[1]}"


def find_faults(root):
    allowed = allowed_folders((root / "src" / "layers.txt").read_text().split())
    sources = [path for top in ("src", "board") for path in (root / top).rglob("*") if path.suffix in (".h", ".cpp")]
    for path in sorted(sources):
        name = path.relative_to(root).as_posix()
        if folder := folder_of(name, allowed):
            yield from (f"{name}:{number}: {fault}" for number, fault in faults_in_file(path, folder, allowed))
        else:
            yield f"{name}: belongs to no layer"


if __name__ == "__main__":
    checkout = Path(sys.argv[1]) if sys.argv[1:] else Path(__file__).resolve().parent.parent
    sys.exit("\n".join(find_faults(checkout)) or 0)
