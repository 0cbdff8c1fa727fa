"""How ./dev test hands out the machine tests, checks each compiled file once, and counts what its runners report."""

import json
import sys
from types import SimpleNamespace

import pytest

from dev import style, testing
from dev.machine_order import InTurn


class Config:
    def __init__(self, workers):
        self.workers = workers

    def getvalue(self, name):
        assert name == "tx"
        return [f"{self.workers}*popen"]


class Worker:
    def __init__(self, name):
        self.gateway, self.received, self.shutting_down = SimpleNamespace(id=name), [], False

    def send_runtest_some(self, indices):
        self.received += indices

    def shutdown(self):
        self.shutting_down = True


def started_scheduler(workers, tests):
    scheduler = InTurn(Config(len(workers)))
    for worker in workers:
        scheduler.add_node(worker)
        scheduler.add_node_collection(worker, [f"test_{index}" for index in range(tests)])
    scheduler.schedule()
    return scheduler


def test_each_worker_holds_two_tests_and_gets_the_next_one_when_it_finishes_one():
    first, second = Worker("gw0"), Worker("gw1")
    scheduler = started_scheduler([first, second], 7)
    assert (first.received, second.received) == ([0, 2], [1, 3])

    scheduler.mark_test_complete(second, 1, duration=60)
    scheduler.mark_test_complete(second, 3, duration=60)
    scheduler.mark_test_complete(first, 0, duration=60)
    assert (first.received, second.received) == ([0, 2, 6], [1, 3, 4, 5])
    assert not first.shutting_down and not second.shutting_down

    scheduler.mark_test_complete(second, 4, duration=1)
    assert second.shutting_down and not scheduler.tests_finished


def test_fewer_tests_than_places_leave_no_worker_waiting():
    workers = [Worker(f"gw{index}") for index in range(3)]
    started_scheduler(workers, 2)
    assert [worker.received for worker in workers] == [[0], [1], []]
    assert all(worker.shutting_down for worker in workers)


def test_a_file_compiled_alike_into_many_programs_is_checked_once(tmp_path):
    def entry(file, output, *options):
        command = " ".join(["clang++-19", *options, "-o", output, "-c", file])
        return {"directory": str(tmp_path), "command": command, "file": file}

    entries = [
        entry("/s/a.cpp", "one/a.o", "-O1"),
        entry("/s/a.cpp", "two/a.o", "-O1"),
        entry("/s/a.cpp", "three/a.o", "-O1", "-fsanitize=fuzzer-no-link"),
        entry("/s/b.cpp", "one/b.o", "-O1"),
    ]
    (tmp_path / "compile_commands.json").write_text(json.dumps(entries))
    database = style.tidy_database(tmp_path)
    kept = json.loads((database / "compile_commands.json").read_text())
    assert kept == [entries[0], entries[2], entries[3]]


PASSED = '<testcase name="a"/>'
FAILED = '<testcase name="b"><failure/></testcase>'
SKIPPED = '<testcase name="c"><skipped/></testcase>'


@pytest.mark.parametrize(
    "cases, status, results",
    [
        ([PASSED, SKIPPED], 0, [True]),
        ([PASSED, FAILED], 1, [True, False]),
        ([PASSED], 1, [True, False]),
        (None, 1, [False]),
    ],
)
def test_each_case_counts_once_and_a_runner_that_fails_unexplained_counts_as_a_failure(tmp_path, cases, status, results):
    report = tmp_path / "reports" / "stage.xml"
    text = "" if cases is None else f"<testsuite>{''.join(cases)}</testsuite>"
    write = f"import pathlib, sys; pathlib.Path({str(report)!r}).write_text({text!r}) if {text!r} else None"
    runner = testing.start(report, sys.executable, "-c", f"{write}; sys.exit({status})")
    assert testing.results_of(report, runner) == results
