"""The firmware update from capsule files on the USB stick, signed by the build's key or broken in the ways that an
update must refuse."""

import time

from emulator.machine import IMAGES
from emulator.user import User

CAPSULES = IMAGES / "capsules"
FIRMWARE_STORE = ("VelkFirmwareStore", "6B0C3E57-2F8A-4D19-A4E6-91C25D7B3F08")
IMAGE_DRIVER_STARTED = "an image's own driver has started"
RUNNING_RELEASE = "the running firmware is {}"
BUILT_IN_RELEASE = "5204 of 07/30/2019"
# The update is the first row of the Tool tab, five tabs to the right of the first page.
TABS_TO_TOOL = 5
# The stick is the second volume in the drive list.
STICK_ROW = 1
# Files broken in each way that the update must catch, named by the tool after their damage, and what each is told.
# A cut file's volume runs past its end, so no flash driver is found in it.
BROKEN = {
    "header": "update_not_proper",
    "driver": "update_not_proper",
    "payload": "update_not_proper",
    "other-key": "update_not_proper",
    "other-model": "update_not_proper",
    "cut": "update_not_uefi",
    "foreign": "update_not_proper",
}
# A dialog lays a lighter band across the whole width, where the page itself is dark.
DIALOG_BAND, PAGE_BACKGROUND_MOST = (8, 400), 40
EXIT_BUTTON = (916, 727)
# Below the header, the running firmware's card and the path line lie the lists, whose files carry the day's dates.
BELOW_RUNNING_FIRMWARE = (0, 232, 1024, 768)


def open_update(user, row=STICK_ROW):
    """Opens the update, chooses the drives in the dialog of its methods, which focuses the drive list, and opens the
    drive of `row`."""
    user.press(*["right"] * TABS_TO_TOOL, "enter")
    user.press("enter", "enter")
    user.press(*["down"] * row, "enter")


def shows_dialog(screen):
    return max(screen.getpixel(DIALOG_BAND)) > PAGE_BACKGROUND_MOST


def choose_file(user, row):
    """From the first row of the folder list: asks to read the file and agrees."""
    user.press(*["down"] * row, "enter", "enter")


def put_on_stick(machine, names):
    files = {f"{name.upper()}.CAP": (CAPSULES / f"{name}.cap").read_bytes() for name in names}
    for name, data in files.items():
        machine.stick.write(name, data)
    return files


def test_a_signed_capsule_is_written_with_its_progress_and_is_the_firmware_after_the_reset(machine):
    put_on_stick(machine, ["good"])
    user = User(machine)
    user.power_on()
    machine.wait_for_log(RUNNING_RELEASE.format(BUILT_IN_RELEASE))
    user.enter_setup()
    open_update(user)
    choose_file(user, 0)
    machine.wait_for_still_screen().save(machine.folder / "question.png")
    assert IMAGE_DRIVER_STARTED in machine.log()
    machine.press("enter")
    # The pointer is taken from the page while the write goes on: Exit must not ask to leave.
    machine.click(*EXIT_BUTTON)
    time.sleep(1)
    writing = machine.screenshot()
    writing.save(machine.folder / "writing.png")
    assert not shows_dialog(writing)
    # The page says that the update is done for the few seconds before the reset.
    machine.wait_for_reference("update_done")
    machine.wait_for_reset()
    # After the reset the update page tells the new release as the running firmware's.
    user.enter_setup()
    open_update(user, row=0)
    machine.wait_for_reference("update_new_release", ignore=[BELOW_RUNNING_FIRMWARE])
    assert machine.variables.read(*FIRMWARE_STORE) is not None


def test_each_broken_capsule_is_refused_before_any_of_it_runs_and_a_good_one_still_goes_through(machine):
    files = put_on_stick(machine, [*BROKEN, "good"])
    user = User(machine)
    user.power_on()
    user.enter_setup()
    open_update(user)
    for row, message in enumerate(BROKEN.values()):
        choose_file(user, row)
        machine.wait_for_reference(message)
        user.press("enter", "home")
    assert IMAGE_DRIVER_STARTED not in machine.log()

    # The running firmware's flash service is still there to vouch for a good file.
    choose_file(user, len(BROKEN))
    machine.wait_until(lambda: IMAGE_DRIVER_STARTED in machine.log(), "the good file's driver")
    machine.power_off()
    assert {name: machine.stick.read(name) for name in files} == files
