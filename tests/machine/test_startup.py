"""From power-on to a boot or to setup: the logo, the keys and the variables that steer the start-up."""

import re
import struct
import zlib

import pytest

from emulator import BOOT_FILE, GLOBAL_VARIABLES
from emulator.machine import IMAGES
from emulator.user import ENDLESS, WAITING, set_timeout

ACTIVE = 1
SCAN_F5 = 0x0F
ONE_KEY = 1 << 30
MEMORY_TEST_BLUE = (0, 0, 170)


def node(kind, subtype, payload=b""):
    return struct.pack("<BBH", kind, subtype, len(payload) + 4) + payload


ANY_USB_DRIVE = node(3, 15, struct.pack("<HHBBB", 0xFFFF, 0xFFFF, 8, 0xFF, 0xFF))
MISSING_FILE = node(4, 4, "\\missing.efi\0".encode("utf-16-le"))


def set_options(machine, *paths):
    """Numbers the options from 1, and returns them."""
    options = []
    for number, path in enumerate(paths, 1):
        path += node(0x7F, 0xFF)
        options.append(struct.pack("<IH", ACTIVE, len(path)) + "Test\0".encode("utf-16-le") + path)
        machine.variables.write(f"Boot{number:04X}", GLOBAL_VARIABLES, options[-1])
    machine.variables.write("BootOrder", GLOBAL_VARIABLES, struct.pack(f"<{len(paths)}H", *range(1, len(paths) + 1)))
    machine.stick.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    return options


def booted_option(machine):
    return int(machine.wait_for_log(r"booted as (\d+)\n")[1])


def test_a_new_machine_boots_its_disk_after_the_time_out(machine):
    machine.power_on()
    machine.wait_for_screen(lambda screen: screen.getpixel((screen.width // 2, screen.height // 2)) == MEMORY_TEST_BLUE)
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == b"\0\0"


def test_the_logo_shows_the_prompt_and_tab_the_messages(machine):
    set_timeout(machine, ENDLESS)
    machine.power_on()
    machine.wait_for_log(WAITING)
    machine.wait_for_reference("logo")
    assert "BIOS Revision" not in machine.console_text()
    machine.press("tab")
    machine.wait_for_text("BIOS Revision")
    machine.wait_for_screen(lambda screen: screen.getbbox() and screen.getbbox()[3] < screen.height // 4, "only text")


def test_a_broken_option_falls_through_to_the_stick_whose_program_finds_the_logo(machine):
    set_options(machine, MISSING_FILE, ANY_USB_DRIVE)
    set_timeout(machine, 0)
    machine.power_on()
    assert booted_option(machine) == 2
    assert re.findall("logo: (.*)", machine.log()) == ["sum 0, signature 4d42, 307 x 307 at 358, 140"]


def test_boot_next_boots_once(machine):
    set_options(machine, ANY_USB_DRIVE, ANY_USB_DRIVE)
    set_timeout(machine, 0)
    machine.variables.write("BootNext", GLOBAL_VARIABLES, struct.pack("<H", 2))
    machine.power_on()
    assert booted_option(machine) == 2
    machine.reset()
    assert booted_option(machine) == 1


def test_a_hot_key_boots_its_option(machine):
    _, second = set_options(machine, ANY_USB_DRIVE, ANY_USB_DRIVE)
    machine.variables.write("Key0005", GLOBAL_VARIABLES, struct.pack("<IIHHH", ONE_KEY, zlib.crc32(second), 2, SCAN_F5, 0))
    set_timeout(machine, ENDLESS)
    machine.power_on()
    machine.wait_for_log(WAITING)
    machine.press("f5")
    assert booted_option(machine) == 2


@pytest.mark.parametrize("key, place", [("delete", "setup"), ("f2", "setup"), ("f8", "the boot menu")])
def test_a_key_leads_to_setup(machine, key, place):
    set_timeout(machine, ENDLESS)
    machine.power_on()
    machine.wait_for_log(WAITING)
    machine.press(key)
    machine.wait_for_log(f"entering {place}")


def test_the_operating_system_asks_for_setup(machine):
    machine.variables.write("OsIndications", GLOBAL_VARIABLES, struct.pack("<Q", 1))
    machine.power_on()
    machine.wait_for_log("entering setup")
    assert machine.variables.read("OsIndications", GLOBAL_VARIABLES) == bytes(8)


def test_a_stick_without_a_partition_table_is_among_the_first_options(machine):
    machine.stick.format("WHOLE", partitioned=False)
    machine.stick.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    machine.power_on()
    machine.wait_for_screen(lambda screen: screen.getpixel((screen.width // 2, screen.height // 2)) == MEMORY_TEST_BLUE)
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<2H", 0, 1)
    assert "UEFI: USB drive\0".encode("utf-16-le") in machine.variables.read("Boot0001", GLOBAL_VARIABLES)
