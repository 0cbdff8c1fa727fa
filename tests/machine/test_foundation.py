"""The ground under the other machine tests: the runtime, the board's loader, and the fixture's own senses."""

import re

import pytest

from emulator import GLOBAL_VARIABLES, MachineError

VENDOR = "0B6E3A52-7C19-4D84-9F20-5A1C8E7D3B46"
SCAN_F2 = 12
PE_SIGNATURE = b"MZ"[::-1].hex()


def test_the_board_alone_starts_the_driver(machine):
    machine.power_on()
    machine.wait_for_log("Board: the setup driver has started")


def test_the_runtime_works_and_the_driver_reaches_its_file_and_its_strings(machine):
    machine.power_on("self_check")
    machine.wait_for_log("self-check done")
    assert set(re.findall(r": (ok|wrong)$", machine.log(), re.MULTILINE)) == {"ok"}, machine.log()
    assert f"section: {PE_SIGNATURE}\nstring: annuler\n" in machine.log().lower()


def test_variables_outlive_the_power_and_keys_arrive_until_a_processor_exception(machine):
    machine.variables.write("Seeded", VENDOR, b"old")
    machine.variables.write("Seeded", VENDOR, b"newer")
    machine.power_on("self_check")
    machine.wait_for_log("self-check done")
    assert machine.variables.read("PlatformLang", GLOBAL_VARIABLES), "the firmware wrote nothing behind our records"

    machine.power_cycle(image="self_check")
    machine.wait_for_log("self-check done")
    assert machine.variables.read("Seeded", VENDOR) == b"newer"

    machine.press("f2", "A", "+", "enter")
    machine.wait_for_log(f"key {SCAN_F2} 0\nkey 0 {ord('A')}\nkey 0 {ord('+')}\nkey 0 13\n")

    machine.press("!")
    with pytest.raises(MachineError, match=r"(?s)processor exception.*self_check/image_main.cpp:\d+"):
        machine.wait_for_log("a line that never comes")
    machine.power_off()
    machine.serial_log.unlink()  # The exception was expected: keep the fixture from reporting it.
