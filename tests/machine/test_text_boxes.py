"""Every text-mode box on the firmware's real console: it appears, answers the keyboard and puts the screen back."""

import pytest

from emulator import BOOT_FILE
from emulator.machine import IMAGES
from emulator.pictures import same_picture

VENDOR = "7A41C9E2-05D8-4B36-A7F3-92C6E1B0584D"
# The box, the keys that answer it, and the outcome that the tour logs.
TOUR = (
    ("message", ["right", "enter"], "Success 1"),
    ("options", ["right", "right", "enter"], "Success 2"),
    ("timed", [], "Success"),
    ("progress", ["x"], "Success"),
    ("selection", ["down", "enter"], "Success 2"),
    ("entry", [*"4a2", "enter", *"pw", "enter"], "Success 42"),
)


@pytest.mark.parametrize("columns, rows, language", [(100, 31, "en-US"), (80, 25, "ru-RU"), (100, 31, "ja-JP")])
def test_tour(machine, columns, rows, language):
    machine.variables.write("Tour", VENDOR, bytes([columns, rows]) + language.encode() + b"\0")
    machine.power_on("text_boxes")
    machine.wait_for_log("ready")
    before = machine.wait_for_still_screen()
    machine.press("enter")
    for box, keys, outcome in TOUR:
        machine.wait_for_reference(f"box_{box}_{language}")
        machine.press(*keys)
        assert machine.wait_for_log(f"Box tour: {box} (.*)\n")[1] == outcome
    machine.wait_for_log("tour: Success")
    machine.wait_for_screen(lambda screen: same_picture(screen, before), "the screen from before the boxes")


def test_another_program_reaches_the_boxes_through_the_drivers_protocol(machine):
    machine.disk.write(BOOT_FILE, (IMAGES / "BoxTour.efi").read_bytes())
    machine.power_on()
    machine.wait_for_text("Save configuration and exit")
    machine.press("right", "enter")
    machine.wait_for_log("Box tour: message Success 1")
