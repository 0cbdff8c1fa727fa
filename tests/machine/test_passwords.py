"""Setup passwords and drive passwords on the real binary: who gets how far, and what is left in memory."""

import hashlib
import struct
import time

import pytest

from emulator.variable_store import GLOBAL_VARIABLES

PASSWORDS_VENDOR = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
DRIVE_LOCK_VENDOR = "F4F63529-281E-4040-A313-C1D6766384BE"
UPDATE_VENDOR = "96569704-FCF8-4D11-9972-95C0E1FF65B7"
NOT_AT_RUN_TIME = 3
LOGO = b"\1"
SALT = bytes(range(1, 9))
USER, ADMINISTRATOR, DRIVE_USER, DRIVE_MASTER = "quokka7wz", "axolotl3jx", "pangolin5qv", "narwhal9kz"
FLOW_BEGINS = "start-up flow begins"
OUTCOME = r"Start-up: (entering setup|entering the boot menu|booting)"
# Twice the start-up time-out: a machine that has not moved by then is not going to.
STANDSTILL_SECONDS = 6


def slot(password):
    field = password.upper().encode("utf-16-le").ljust(40, b"\0")
    return SALT + hashlib.pbkdf2_hmac("sha256", field, SALT, 10_000)


def drive_digest(password):
    return SALT + hashlib.sha256(password.upper().encode().ljust(32, b"\0") + SALT.ljust(64, b"\0")).digest()


def store_passwords(machine):
    machine.variables.write("OLMKRASetup", PASSWORDS_VENDOR, slot(USER) + slot(ADMINISTRATOR) + LOGO, NOT_AT_RUN_TIME)


def enter(machine, password):
    machine.type(password)
    machine.press("enter")


def fail(machine):
    enter(machine, "no")
    machine.wait_for_text("Invalid Password")
    machine.press("enter")


def assert_forgotten(machine, *passwords):
    memory = machine.memory()
    for text in (form for password in passwords for form in (password, password.upper())):
        assert text.encode() not in memory and text.encode("utf-16-le") not in memory


@pytest.mark.parametrize("password, key, outcome", [
    (USER, "delete", "booting"),
    (USER, "f8", "booting"),
    (ADMINISTRATOR, "delete", "entering setup"),
    (ADMINISTRATOR, "f8", "entering the boot menu"),
])
def test_each_password_opens_its_own_doors(machine, password, key, outcome):
    store_passwords(machine)
    machine.power_on()
    machine.wait_for_text("Enter Password")
    enter(machine, password)
    machine.wait_for_log(FLOW_BEGINS)
    machine.press(key)
    assert machine.wait_for_log(OUTCOME)[1] == outcome


def test_nothing_gets_round_the_prompt_and_three_wrong_entries_stop_the_machine(machine):
    store_passwords(machine)
    machine.variables.write("BootNext", GLOBAL_VARIABLES, struct.pack("<H", 0))
    machine.variables.write("OsIndications", GLOBAL_VARIABLES, struct.pack("<Q", 1))
    machine.variables.write("EnterVyxUpdate", UPDATE_VENDOR, b"\1")
    machine.power_on()
    machine.press_until("delete", lambda: "Enter Password" in machine.console_text())
    machine.press("f8", "f2", "esc")
    for _ in range(3):
        fail(machine)
    enter(machine, ADMINISTRATOR)
    time.sleep(STANDSTILL_SECONDS)
    machine.wait_for_reference("password_refused")
    assert "Start-up:" not in machine.log()


def test_a_request_of_the_operating_system_does_not_open_setup_to_the_user(machine):
    store_passwords(machine)
    machine.variables.write("OsIndications", GLOBAL_VARIABLES, struct.pack("<Q", 1))
    machine.power_on()
    machine.wait_for_text("Enter Password")
    enter(machine, USER)
    assert machine.wait_for_log(OUTCOME)[1] == "booting"


def test_typed_passwords_do_not_stay_in_memory(machine):
    store_passwords(machine)
    machine.power_on()
    machine.wait_for_text("Enter Password")
    enter(machine, DRIVE_USER)
    machine.wait_for_text("Invalid Password")
    machine.press("enter")
    enter(machine, ADMINISTRATOR)
    machine.wait_for_log(FLOW_BEGINS)
    machine.execute("stop")
    assert_forgotten(machine, DRIVE_USER, ADMINISTRATOR)


def test_a_locked_disk_is_unlocked_frozen_and_booted(machine):
    machine.variables.write("DriveLock", DRIVE_LOCK_VENDOR, drive_digest(DRIVE_USER) + drive_digest(DRIVE_MASTER), NOT_AT_RUN_TIME)
    machine.power_on()
    machine.wait_for_text("Enter User password")
    machine.wait_for_reference("drive_locked")
    for _ in range(3):
        fail(machine)
    machine.wait_for_text("Enter Master password")
    enter(machine, DRIVE_MASTER)
    machine.wait_for_log("Start-up: booting")
    machine.wait_for_log("Drive security frozen")
    machine.execute("stop")
    assert_forgotten(machine, DRIVE_MASTER)
    machine.execute("cont")
    machine.wait_for_screen(lambda screen: any(blue > 128 > red + green for red, green, blue in screen.getdata()))
