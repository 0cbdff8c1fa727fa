"""The stages of ./dev test. Each returns one truth value for every test that it ran."""

import os
import resource
import signal
import subprocess
import sys
import threading
import time
from xml.etree import ElementTree

from dev import fuzzing, project, style
from emulator.guest_image import guest_image

SECONDS_PER_FUZZER = 5
# An emulated machine keeps one processor busy and needs part of another for its devices and its test.
MACHINES_AT_ONCE = max(1, project.JOBS * 3 // 4)
# When the machine tests run beside the other stages, those give way to them: a starved machine only makes its test
# wait longer, while the compilers and host tests take up whatever the machines leave. At this weight the machines get
# nearly all that they ask for, and other work on the computer is not starved.
BESIDE_MACHINES_NICENESS = 5
REPORTS = project.BUILD / "check" / "reports"
MACHINE_IMAGES = ("images", "machine_apps")


def start(report, *command, **options):
    """Starts a test runner that writes the JUnit file `report`."""
    report.parent.mkdir(parents=True, exist_ok=True)
    report.unlink(missing_ok=True)
    return subprocess.Popen([str(word) for word in command], cwd=project.ROOT, **options)


def results_of(report, runner):
    """Waits for a runner. One that fails without naming a test counts as one failure."""
    succeeded = runner.wait() == 0
    cases = ElementTree.parse(report).iter("testcase") if report.exists() else []
    results = [
        case.find("failure") is None and case.find("error") is None for case in cases if case.find("skipped") is None
    ]
    return results + [False] if all(results) and not succeeded else results


def run_ctest(*selection):
    report = REPORTS / "ctest.xml"
    options = ("--preset", "check", f"-j{project.JOBS}", "--progress", "--no-tests=error", "--output-junit", report)
    return results_of(report, start(report, "ctest", *options, *selection))


def pytest_command(report, *arguments):
    return (sys.executable, "-m", "pytest", f"--junitxml={report}", *arguments)


def run_pytest(name, *arguments):
    report = REPORTS / f"{name}.xml"
    return results_of(report, start(report, *pytest_command(report, *arguments)))


def machine_arguments(arguments):
    """A selection of tests runs on one machine at a time, unless it passes -n itself."""
    return ("-p", "dev.machine_order", "-o", "testpaths=tests/machine", *(arguments or ("-n", MACHINES_AT_ONCE)))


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
    return run_pytest("tools", "--ignore=tests/machine", *arguments)


def test_fuzzers():
    return fuzzing.fuzz(fuzzing.all_fuzzers(), SECONDS_PER_FUZZER)


def test_machine(*arguments):
    project.build("check", *MACHINE_IMAGES)
    return run_pytest("machine", *machine_arguments(arguments))


STAGES = {"style": test_style, "tidy": test_tidy, "host": test_host, "tools": test_tools, "fuzz": test_fuzzers, "machine": test_machine}


class MachinesBeside:
    """The machine tests, run in the background while the other stages go on; their output waits in a log."""

    def __init__(self):
        self.report, self.log = REPORTS / "machine.xml", REPORTS / "machine.log"

    def __enter__(self):
        REPORTS.mkdir(parents=True, exist_ok=True)
        with open(self.log, "w") as log:
            command = pytest_command(self.report, *machine_arguments(()))
            self.runner = start(self.report, *command, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        return self

    def __exit__(self, *_exception):
        """Ends the tests, and their machines, when a stage has ended the run."""
        if self.runner.poll() is None:
            os.killpg(self.runner.pid, signal.SIGTERM)
            self.runner.wait()

    def results(self):
        results = results_of(self.report, self.runner)
        sys.stdout.write(self.log.read_text(errors="replace"))
        return results


def processor_seconds():
    """What the programs that ./dev started and has waited for have used of the processors, user and system time."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def timed(name, stage):
    print(f"\n== {name} ==", flush=True)
    started, used = time.monotonic(), processor_seconds()
    results = stage()
    print(f"({name}: {time.monotonic() - started:.0f} s, {processor_seconds() - used:.0f} s of processor time)")
    return results


def prepare_pppoe_guest():
    """Fetches and builds the Linux guest of the PPPoE tests, which would otherwise wait for it when they start. A
    failure here is left to those tests, which try again and report it."""
    try:
        guest_image()
    except (OSError, subprocess.CalledProcessError, SystemExit):
        pass


def build_machine_images():
    """The guest is prepared while the images build; it waits for the configuration, which fetches under the same
    lock."""
    project.configure("check")
    guest = threading.Thread(target=prepare_pppoe_guest)
    guest.start()
    project.build("check", *MACHINE_IMAGES)
    guest.join()


def test_everything():
    """The machine tests need only the images, and spend their time on emulated machines that each keep about one
    processor busy, so they start first and the other stages take up the processors that the machines leave."""
    build_machine_images()
    with MachinesBeside() as machines:
        os.nice(BESIDE_MACHINES_NICENESS)
        project.build("check", "host_tests", "fuzzers")
        results = [result for name, stage in STAGES.items() if name != "machine" for result in timed(name, stage)]
        print("\n== machine ==", flush=True)
        return results + machines.results()


def run_tests(selection, arguments):
    if selection is None:
        results = test_everything()
    elif selection in STAGES:
        results = STAGES[selection](*arguments)
    else:
        results = test_folder(selection, *arguments)
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return all(results)
