"""The fallback of ./dev run from KVM to emulation, with a small program in QEMU's place."""

import sys

import pytest

from emulator import accelerated

# Under KVM it behaves as the argument says; without, it speaks to the log and ends.
STAND_IN = """
import sys, time
log, runs, under_kvm = sys.argv[1], sys.argv[2], "kvm" in sys.argv
with open(runs, "a") as seen:
    seen.write("kvm\\n" if under_kvm else "emulated\\n")
behaviour = sys.argv[3] if under_kvm else "speaks"
if behaviour == "reports":
    print("error: kvm run failed Bad address", file=sys.stderr, flush=True)
if behaviour == "speaks":
    open(log, "w").write("Board: the setup driver has started\\n")
    sys.exit(0)
time.sleep(30)
"""


@pytest.mark.parametrize(
    "behaviour, runs",
    [
        ("speaks", ["kvm"]),
        ("reports", ["kvm", "emulated"]),
        ("is_silent", ["kvm", "emulated"]),
    ],
)
def test_a_machine_that_kvm_does_not_start_starts_again_emulated(tmp_path, monkeypatch, behaviour, runs):
    monkeypatch.setattr(accelerated, "kvm_opens", lambda: True)
    log, seen = tmp_path / "debug.log", tmp_path / "runs"
    command = [sys.executable, "-c", STAND_IN, str(log), str(seen), behaviour]
    assert accelerated.run_accelerated(command, log, seconds=3) == 0
    assert seen.read_text().split() == runs
    assert log.read_text().startswith("Board:")


def test_without_kvm_the_machine_is_emulated_at_once(tmp_path, monkeypatch):
    monkeypatch.setattr(accelerated, "kvm_opens", lambda: False)
    log, seen = tmp_path / "debug.log", tmp_path / "runs"
    assert accelerated.run_accelerated([sys.executable, "-c", STAND_IN, str(log), str(seen), "reports"], log) == 0
    assert seen.read_text().split() == ["emulated"]
