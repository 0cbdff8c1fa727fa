"""What setup writes on the USB stick, read on the host once the machine is off."""

import io
import struct
import zlib

import pytest

from PIL import Image, ImageChops

from emulator.user import User, shows_setup

# The clock, the system time on the Main tab and the hardware monitor change by themselves, and the pointer is drawn
# where it stands.
LIVE_AREAS = ((212, 8, 402, 58), (510, 522, 750, 556), (784, 122, 1008, 712), (0, 0, 24, 24))


def blank(picture, areas):
    picture = picture.convert("RGB")
    for area in areas:
        picture.paste((0, 0, 0), area)
    return picture


def same_picture(one, other):
    return ImageChops.difference(blank(one, LIVE_AREAS), blank(other, LIVE_AREAS)).getbbox() is None


def capture(user, shown):
    """F12, the stick chosen, and the notice that the picture is saved taken away."""
    user.press("f12")
    user.machine.wait_for_change(shown, LIVE_AREAS)
    listed = user.machine.screenshot()
    user.press("enter")
    user.machine.wait_for_change(listed, LIVE_AREAS)
    user.press("enter")


def test_f12_saves_the_screen_on_the_stick_as_it_was_shown_also_inside_a_dialog(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    page = machine.wait_for_still_screen(LIVE_AREAS)
    capture(user, page)
    user.press("f10")
    dialog = machine.wait_for_still_screen(LIVE_AREAS)
    capture(user, dialog)
    # The dialog is back as it was, focus and all, and still waits for its answer, which Esc gives.
    machine.wait_for_screen(lambda now: same_picture(now, dialog), "the save dialog again")
    user.press("esc")
    assert shows_setup(machine.wait_for_still_screen(LIVE_AREAS))
    machine.power_off()

    pictures = sorted(name for name in machine.stick.files() if name.endswith(".BMP"))
    assert len(pictures) == 2
    for name, shown in zip(pictures, [page, dialog]):
        saved = Image.open(io.BytesIO(machine.stick.read(name)))
        assert saved.size == shown.size
        assert same_picture(saved, shown), name


def fill(drive, leaving):
    """Leaves `leaving` bytes free."""
    drive.write("FILL.BIN", bytes(drive.free_space() - leaving))


@pytest.mark.parametrize("stick", ["absent", "full", "read-only"])
def test_f12_says_why_a_stick_cannot_take_the_picture_and_saves_nothing(machine, stick):
    if stick == "full":
        fill(machine.stick, leaving=64 * 1024)
    machine.stick_plug = {"full": "writable"}.get(stick, stick)
    before = machine.stick.files()
    user = User(machine)
    user.power_on()
    user.enter_setup()
    user.press("f12")
    if stick != "absent":
        user.press("enter")
    machine.wait_for_reference(f"capture_{stick.replace('-', '_')}", LIVE_AREAS)
    user.press("enter")
    machine.power_off()
    assert machine.stick.files() == before


OVERCLOCKING = ("VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803")
PERFORMANCE_BOOST = 15
PROFILE_HEADER = 24
# Rows that take the focus on the Tuning tab, counted from its first.
PERFORMANCE_BOOST_ROW, PROFILE_ROW = 3, 6


def go_to_profiles(user, rows):
    user.press(*["down"] * rows, "enter")
    user.machine.wait_for_still_screen(LIVE_AREAS)


def leave_profiles(user):
    user.press("esc", "enter")


def save_and_reset(user):
    user.press("f10")
    user.leave()
    user.machine.wait_for_reset()


def test_a_profile_on_the_stick_brings_the_settings_back_after_a_change_and_a_reset(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    user.press("right")
    go_to_profiles(user, PROFILE_ROW)
    user.press("f2", *"oc", "enter")
    user.press("enter")
    leave_profiles(user)
    user.press(*["up"] * (PROFILE_ROW - PERFORMANCE_BOOST_ROW), "enter")
    save_and_reset(user)
    assert machine.variables.read(*OVERCLOCKING)[PERFORMANCE_BOOST] == 1

    user.enter_setup()
    user.press("right")
    go_to_profiles(user, PROFILE_ROW)
    user.press("enter", "enter", "enter")
    leave_profiles(user)
    save_and_reset(user)
    machine.power_off()
    profile = machine.stick.read("OC.CMO")
    assert profile.startswith(b"VELKOCP1")
    assert machine.variables.read(*OVERCLOCKING) == profile[PROFILE_HEADER:]
    assert machine.variables.read(*OVERCLOCKING)[PERFORMANCE_BOOST] == 0


# The area of the cursor, which is drawn where the pointer stands; nothing else moves on the profile page.
POINTER = ((0, 0, 24, 24),)
PROFILE_MAGIC = b"VELKOCP1"
BOARD_PLATFORM = 0x3030374B
# No processor is of this generation.
NO_GENERATION = 254


def profile_file(platform=BOARD_PLATFORM, generation=NO_GENERATION, settings=bytes(32)):
    """A profile whose header is sound and whose checksum is right."""
    header = struct.pack("<8sIB3xII", PROFILE_MAGIC, platform, generation, len(settings), zlib.crc32(settings))
    return header + settings


# Written in this order, so that the file list shows them so.
REFUSED_PROFILES = {
    "BAD.CMO": PROFILE_MAGIC + bytes(40),
    "PLAT.CMO": profile_file(platform=BOARD_PLATFORM ^ 1),
    "CPU.CMO": profile_file(),
    "OC.CMO": b"an older profile",
}


def test_the_profile_page_refuses_wrong_files_and_names_and_writes_the_settings_text(machine):
    for name, content in REFUSED_PROFILES.items():
        machine.stick.write(name, content)
    user = User(machine)
    user.power_on()
    user.enter_setup()
    user.press("right")
    go_to_profiles(user, PROFILE_ROW)
    for row, reason in enumerate(["damaged", "other_platform", "other_processor"]):
        user.press(*["down"] * row, "enter", "enter")
        machine.wait_for_reference(f"profile_{reason}", POINTER)
        user.press("enter", *["up"] * row)
    user.press("f2", *"a/b", "enter")
    machine.wait_for_reference("profile_name_refused", POINTER)
    user.press("enter", "f2", *"oc", "enter", "enter")
    user.press("ctrl+f2", *"all", "enter", "enter")
    leave_profiles(user)
    machine.wait_for_still_screen(LIVE_AREAS)
    machine.power_off()

    assert machine.stick.read("OC.CMO").startswith(PROFILE_MAGIC)
    text = machine.stick.read("ALL_SETTING.TXT")
    assert text.startswith(b"\xff\xfe")
    lines = text[2:].decode("utf-16-le").split("\r\n")
    assert lines[0].startswith("[20") and lines[-1] == ""
    assert "Performance Boost [Disabled]" in lines
    # Nothing else is left: the older profile was replaced in place, and names keep the case they were typed in.
    assert sorted(name.upper() for name in machine.stick.files()) == sorted([*REFUSED_PROFILES, "ALL_SETTING.TXT"])
