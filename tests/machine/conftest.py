"""Gives each test a fresh machine. A failing test's screen, logs, flash and drives stay in build/machine-tests."""

import re
import shutil

import pytest

from emulator import Machine

LOG_LINES_SHOWN = 40


def pytest_configure(config):
    config.addinivalue_line("markers", "long: takes several times as long as most; such tests are started first")


@pytest.fixture
def machine(request):
    """Switched off, so that the test can prepare variables and drives before `power_on()`."""
    name = re.sub(r"\W+", "_", f"{request.path.stem}_{request.node.name}")
    with Machine(request.config.rootpath / "build" / "machine-tests" / name) as fresh_machine:
        yield fresh_machine
        fresh_machine.check_for_exception()
    if getattr(request.node, "passed", False):
        shutil.rmtree(fresh_machine.folder)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    if call.when != "call" or "machine" not in item.funcargs:
        return
    item.passed = report.passed
    if report.failed:
        keep_evidence(item.funcargs["machine"], report)


def keep_evidence(failed_machine, report):
    last_lines = failed_machine.log().splitlines()[-LOG_LINES_SHOWN:]
    report.sections.append((f"debug log; the rest is in {failed_machine.folder}", "\n".join(last_lines)))
    if failed_machine.is_on():
        failed_machine.screenshot().save(failed_machine.folder / "screen.png")
