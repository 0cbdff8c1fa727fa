"""The stages of ./dev test. Each returns one truth value for every test that it ran."""

import sys
from xml.etree import ElementTree

from dev import fuzzing, project, style

SECONDS_PER_FUZZER = 5
# An emulated machine keeps one processor busy and needs part of another for its devices and its test.
MACHINES_AT_ONCE = max(1, project.JOBS * 3 // 4)
REPORT = project.BUILD / "check" / "report.xml"


def results_of(*command):
    """Runs a test runner that writes REPORT. A runner that fails without naming a test counts as one failure."""
    REPORT.unlink(missing_ok=True)
    succeeded = project.succeeds(*command)
    cases = ElementTree.parse(REPORT).iter("testcase") if REPORT.exists() else []
    results = [
        case.find("failure") is None and case.find("error") is None for case in cases if case.find("skipped") is None
    ]
    return results + [False] if all(results) and not succeeded else results


def run_ctest(*selection):
    options = ("--preset", "check", f"-j{project.JOBS}", "--progress", "--no-tests=error", "--output-junit", REPORT)
    return results_of("ctest", *options, *selection)


def run_pytest(*arguments):
    return results_of(sys.executable, "-m", "pytest", f"--junitxml={REPORT}", *arguments)


def test_style():
    return [style.is_formatted(), style.layers_hold(), style.ignores_have_reasons(), style.python_is_clean()]


def test_tidy():
    return [style.is_tidy()]


def test_host():
    project.build("check", "host_tests")
    return run_ctest()


def test_folder(folder, pattern=""):
    name = folder.replace("/", "_")
    project.build("check", f"{name}_test")
    return run_ctest("-R", rf"^{name}\..*({pattern or '.'})")


def test_tools(*arguments):
    project.build("check", "resources")
    return run_pytest("--ignore=tests/machine", *arguments)


def test_fuzzers():
    return fuzzing.fuzz(fuzzing.all_fuzzers(), SECONDS_PER_FUZZER)


def test_machine(*arguments):
    """A selection of tests runs on one machine at a time, unless it passes -n itself."""
    project.build("check", "images", "machine_apps")
    return run_pytest("-p", "dev.machine_order", "-o", "testpaths=tests/machine", *(arguments or ("-n", MACHINES_AT_ONCE)))


STAGES = {"style": test_style, "tidy": test_tidy, "host": test_host, "tools": test_tools, "fuzz": test_fuzzers, "machine": test_machine}


def test_everything():
    project.build("check", "host_tests", "fuzzers", "images", "machine_apps")
    results = []
    for name, stage in STAGES.items():
        print(f"\n== {name} ==")
        results += stage()
    return results


def run_tests(selection, arguments):
    if selection is None:
        results = test_everything()
    elif selection in STAGES:
        results = STAGES[selection](*arguments)
    else:
        results = test_folder(selection, *arguments)
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return all(results)
