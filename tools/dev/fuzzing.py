"""Runs the libFuzzer targets of tests/fuzz."""

import subprocess
from concurrent.futures import ThreadPoolExecutor

from dev import project

SECONDS_PER_INPUT = 30
LOG_LINES_SHOWN = 60


def all_fuzzers():
    return project.programs_in("tests/fuzz", "_fuzzer")


def survives(folder, name, seconds):
    """The corpus grows from run to run in build/fuzz/NAME, where the log and any failing input are also left."""
    work = project.BUILD / "fuzz" / name
    (work / "corpus").mkdir(parents=True, exist_ok=True)
    seeds = [path for path in (project.ROOT / "tests/fuzz/seeds" / name, folder / "seeds" / name) if path.is_dir()]
    limits = (f"-max_total_time={seconds}", f"-timeout={SECONDS_PER_INPUT}")
    command = (folder / f"{name}_fuzzer", *limits, f"-artifact_prefix={work}/", work / "corpus", *seeds)
    with open(work / "log", "w") as log:
        survived = project.succeeds(*command, stdout=log, stderr=subprocess.STDOUT)
    lines = (work / "log").read_text(errors="replace").splitlines()
    print(f"{name}_fuzzer:", "\n".join(lines[-1:] if survived else ["FAILED", *lines[-LOG_LINES_SHOWN:]]))
    return survived


def fuzz(names, seconds):
    """Returns, for each fuzzer, whether it found nothing."""
    if not names:
        return []
    folder = project.build("check", *(f"{name}_fuzzer" for name in names))
    with ThreadPoolExecutor(project.JOBS) as pool:
        return list(pool.map(lambda name: survives(folder, name, seconds), names))
