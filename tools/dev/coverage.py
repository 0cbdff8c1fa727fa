"""./dev coverage: which lines of the product the host tests run."""

import json
import os
import shutil
import subprocess
from collections import defaultdict

from dev import project

FOLDER = project.BUILD / "coverage"
PROFILES = FOLDER / "profiles"
MERGED = FOLDER / "tests.profdata"
HTML = FOLDER / "html"
# The product's own code.
MEASURED = ("src/", "board/")
# What else the programs are made of: the tests, the simulator, generated sources and the libraries' sources.
IGNORED = r"(^|/)(tests|build)/|^/usr/|/\.cache/"


def run_host_tests():
    """Each test runs in a process of its own; the processes of one program merge into a few profiles as they end."""
    shutil.rmtree(PROFILES, ignore_errors=True)
    PROFILES.mkdir(parents=True)
    environment = {**os.environ, "LLVM_PROFILE_FILE": str(PROFILES / "%4m.profraw")}
    # A failing test still tells which lines it ran: the tests' verdict is ./dev test's.
    project.succeeds("ctest", "--test-dir", FOLDER, f"-j{project.JOBS}", "--progress", env=environment)


def test_programs():
    return sorted(FOLDER.glob("*_test"))


def llvm_cov(command, *arguments, **options):
    objects = [word for program in test_programs() for word in ("-object", program)]
    return subprocess.run(
        ["llvm-cov-19", command, f"-instr-profile={MERGED}", f"-ignore-filename-regex={IGNORED}", *objects, *arguments],
        cwd=project.ROOT,
        check=True,
        **options,
    )


def folder_of(path):
    return os.path.dirname(os.path.relpath(path, project.ROOT))


def summary_by_folder():
    report = json.loads(llvm_cov("export", "-summary-only", capture_output=True, text=True).stdout)
    totals = defaultdict(lambda: [0, 0])
    for file in report["data"][0]["files"]:
        if not os.path.relpath(file["filename"], project.ROOT).startswith(MEASURED):
            continue
        lines = file["summary"]["lines"]
        folder = totals[folder_of(file["filename"])]
        folder[0] += lines["covered"]
        folder[1] += lines["count"]
    return dict(sorted(totals.items()))


def print_summary(totals):
    width = max(map(len, totals))
    for folder, (covered, count) in totals.items():
        print(f"{folder:<{width}}  {covered * 100 / max(count, 1):5.1f} %  of {count} lines")
    covered, count = (sum(column) for column in zip(*totals.values()))
    print(f"{'all':<{width}}  {covered * 100 / max(count, 1):5.1f} %  of {count} lines")


def report():
    project.build("coverage", "host_tests")
    run_host_tests()
    project.require("llvm-profdata-19", "merge", "-sparse", "-o", MERGED, *PROFILES.glob("*.profraw"))
    print_summary(summary_by_folder())
    shutil.rmtree(HTML, ignore_errors=True)
    llvm_cov("show", "-format=html", f"-output-dir={HTML}", "-show-line-counts-or-regions")
    print(f"\nLine by line: {(HTML / 'index.html').relative_to(project.ROOT)}")
    return True
