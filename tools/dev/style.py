"""The checks that read the sources without running them."""

import json
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from dev import project

SOURCE_FOLDERS = ("src", "board", "tools", "tests")
TIDIED_FOLDERS = ("src", "board", "tools", "tests")
PYTHON_FOLDERS = ("tools", "tests")


def cpp_files():
    paths = (path for folder in SOURCE_FOLDERS for path in (project.ROOT / folder).rglob("*"))
    return sorted(path for path in paths if path.suffix in (".h", ".cpp"))


def reformat():
    project.require("clang-format-19", "-i", *cpp_files())


def is_formatted():
    return project.succeeds("clang-format-19", "--dry-run", "--Werror", *cpp_files())


def layers_hold():
    return project.succeeds(sys.executable, "tools/check_layers.py")


def python_is_clean():
    return project.succeeds("pyflakes3", *PYTHON_FOLDERS)


def ignores_have_reasons():
    return project.succeeds(sys.executable, "tools/check_ignores.py")


def without_output(command):
    words = shlex.split(command)
    output = words.index("-o")
    return words[:output] + words[output + 2 :]


def tidy_database(folder):
    """The build's compilation database with one entry for each way that a file is compiled: a file that goes into
    many programs with the same options is checked once, not once for each program."""
    entries = {}
    for entry in json.loads((folder / "compile_commands.json").read_text()):
        entries.setdefault((entry["file"], entry["directory"], *without_output(entry["command"])), entry)
    database = folder / "tidy"
    database.mkdir(exist_ok=True)
    (database / "compile_commands.json").write_text(json.dumps(list(entries.values()), indent=0))
    return database


def is_tidy(prefixes=()):
    """Runs clang-tidy over the compiled files whose path starts with one of the prefixes, or over all of ours."""
    database = tidy_database(project.build("check", "generated_headers"))
    wanted = tuple(str(project.ROOT / prefix) for prefix in prefixes or TIDIED_FOLDERS)
    compiled = {entry["file"] for entry in json.loads((database / "compile_commands.json").read_text())}
    files = sorted(file for file in compiled if file.startswith(wanted) and Path(file).suffix == ".cpp")

    def tidy(file):
        result = subprocess.run(["clang-tidy-19", "--quiet", "-p", database, file], capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout or result.stderr)
        return result.returncode == 0

    with ThreadPoolExecutor(project.JOBS) as pool:
        return all(list(pool.map(tidy, files)))
