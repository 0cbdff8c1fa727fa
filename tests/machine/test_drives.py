"""What setup writes on the USB stick, read on the host once the machine is off."""

import io

from PIL import Image, ImageChops

from emulator.user import User

# The clock, the system time on the Main tab and the hardware monitor change by themselves, and the pointer is drawn
# where it stands.
LIVE_AREAS = ((212, 8, 402, 58), (510, 522, 750, 556), (784, 122, 1008, 712), (0, 0, 24, 24))


def blank(picture, areas):
    picture = picture.convert("RGB")
    for area in areas:
        picture.paste((0, 0, 0), area)
    return picture


def test_f12_saves_the_screen_on_the_stick_as_it_was_shown(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    machine.wait_for_still_screen(LIVE_AREAS)
    shown = machine.screenshot()
    user.press("f12")
    machine.wait_for_change(shown, LIVE_AREAS)
    listed = machine.screenshot()
    user.press("enter")
    machine.wait_for_change(listed, LIVE_AREAS)
    user.press("enter")
    machine.power_off()

    pictures = [name for name in machine.stick.files() if name.endswith(".BMP")]
    assert len(pictures) == 1
    saved = Image.open(io.BytesIO(machine.stick.read(pictures[0])))
    assert saved.size == shown.size
    assert ImageChops.difference(blank(saved, LIVE_AREAS), blank(shown, LIVE_AREAS)).getbbox() is None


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
