"""Where things are, and how the two CMake presets are built."""

import os
import shutil
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
DIST = BUILD / "dist"
SHIPPED_FILES = ("VelkSetup.efi", "VelkSetup.ffs", "Board.efi")
JOBS = int(os.environ.get("VELK_JOBS") or len(os.sched_getaffinity(0)))


def succeeds(*command, **options):
    return subprocess.run([str(word) for word in command], cwd=ROOT, **options).returncode == 0


def require(*command, **options):
    """Runs a command, and ends ./dev when it fails; the command has said why."""
    if not succeeds(*command, **options):
        raise SystemExit(1)


def configure(preset):
    folder = BUILD / preset
    if not (folder / "build.ninja").exists():
        require("cmake", "--preset", preset, "--log-level=WARNING", stdout=subprocess.DEVNULL)
    editor_database = ROOT / "compile_commands.json"
    if preset == "check" or not editor_database.exists():
        editor_database.unlink(missing_ok=True)
        editor_database.symlink_to((folder / editor_database.name).relative_to(ROOT))
    return folder


def build(preset, *targets):
    """Brings the targets up to date and returns the preset's build folder."""
    folder = configure(preset)
    progress = [] if os.isatty(1) else ["--quiet"]
    require("ninja", "-C", folder, f"-j{JOBS}", *progress, *targets)
    return folder


def build_shipped_files():
    folder = build("release", "images")
    DIST.mkdir(exist_ok=True)
    for name in SHIPPED_FILES:
        shutil.copyfile(folder / name, DIST / name)
    return folder


def programs_in(folder, suffix):
    """The names of the fuzzers or benchmarks, without their suffix."""
    return sorted(path.stem.removesuffix(suffix) for path in (ROOT / folder).rglob(f"*{suffix}.cpp"))
