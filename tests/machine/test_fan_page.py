"""The fan page as a new user meets it, by keyboard alone and again by mouse alone: every profile of each fan, a curve
of one's own, PWM and DC, fan off, the calibration, Apply and Undo; the speeds that the Monitor tab shows afterwards,
and what F10 stores or leaving without saving keeps."""

import pytest

from emulator.pictures import same_picture
from emulator.user import ACCENT, BOARD_VARIABLES, User, is_focused

FANS = 3
CPU_FAN, CHASSIS_FAN_1, CHASSIS_FAN_2 = range(FANS)
# Each header's block of "Dorla": its control mode, its profile, and whether it stops below its curve.
BLOCK_SIZE, CONTROL_MODE, PROFILE, FAN_OFF = 18, 0, 1, 15
FULL_SPEED_CONTROL, DC_CONTROL, PWM_CONTROL = 0, 2, 3
MANUAL_PROFILE = 3
CALIBRATION_FLAGS = "FanCalibrateFlag"

# Places and boxes on the screen, in English.
MONITOR_TAB, FAN_BUTTON = (460, 89), (775, 32)
HEADER, MONITOR_PANEL = (0, 0, 1024, 120), (784, 122, 1008, 712)
# The first digit of each fan's speed on the Monitor tab, which tells the speeds apart that the tests bring about.
SPEED_DIGITS = [(518, 216 + 39 * fan, 531, 237 + 39 * fan) for fan in range(FANS)]
FAN_TABS = [(96, 191 + 35 * fan) for fan in range(FANS)]
FAN_MARKERS = [(33, 190 + 35 * fan) for fan in range(FANS)]
OPTIMIZE_ALL = (96, 149)
STANDARD, SILENT, TURBO, FULL_SPEED, MANUAL = (344, 155), (427, 155), (512, 155), (597, 155), (682, 155)
FAN_OFF_BOX = (754, 155)
PWM_SIDE, DC_SIDE = (897, 258), (957, 258)
UNDO, APPLY, EXIT = (368, 701), (510, 701), (785, 701)
CHART = (305, 234, 849, 521)
# The middle point of the manual curve of every fan on a fresh machine, and how far a drag takes it.
MIDDLE_POINT, RAISED_POINT = (583, 365), (583, 305)
# Below the pointer: "Temperature: ...", "Fan Power Duty: ...".
TOOLTIP = (583, 337, 723, 362)

def shows_fan(screen, fan):
    return screen.getpixel(FAN_MARKERS[fan]) == ACCENT


def block(machine, fan):
    return machine.variables.read("Dorla", BOARD_VARIABLES)[fan * BLOCK_SIZE : (fan + 1) * BLOCK_SIZE]


def still(machine):
    return machine.wait_for_still_screen(ignore=(HEADER, MONITOR_PANEL))


def speed_digits(screen):
    return [screen.crop(box) for box in SPEED_DIGITS]


def chart(machine):
    return still(machine).crop(CHART)


def all_differ(pictures):
    return all(not same_picture(first, second) for index, first in enumerate(pictures) for second in pictures[:index])


def keep(machine, name):
    machine.screenshot().save(machine.folder / f"{name}.png")


def save_and_reset(user):
    user.press("f10")
    user.leave()
    user.machine.wait_for_reset()


def wait_for_faster_fans(machine, before, fans):
    """The Monitor tab reads the fans again every few seconds."""
    machine.wait_for_screen(
        lambda screen: all(not same_picture(speed_digits(screen)[fan], before[fan]) for fan in fans),
        "the fans to speed up",
        timeout=15,
    )


class KeyboardUser:
    """Knows which key leads where on the fan page, and makes sure of each step on the screen."""

    def __init__(self, user):
        self.user, self.machine = user, user.machine

    def focus(self, key, centre, limit=12):
        for _ in range(limit):
            if is_focused(still(self.machine), centre):
                return
            self.user.press(key)
        raise AssertionError(f"{key} never brought the focus to {centre}")

    def every_profile(self):
        """Standard, Silent, Turbo, Manual and then Full Speed, each drawn as a curve of its own."""
        self.focus("left", STANDARD)
        charts = []
        for keys in (["enter"], ["right", "enter"], ["right", "enter"], ["right", "right", "enter"], ["left", "enter"]):
            self.user.press(*keys)
            charts.append(chart(self.machine))
        assert all_differ(charts)

    def next_fan(self, fan, chassis):
        """Left of the profiles lie the mode switch of a chassis fan and then the fan list."""
        self.focus("left", STANDARD)
        self.user.press(*["left"] * (2 if chassis else 1), "down", "enter")
        self.machine.wait_for_screen(lambda screen: shows_fan(screen, fan), f"fan {fan}")
        self.focus("left", STANDARD)

    def to_fan_off_box(self):
        """Right of Manual; it is there only in Manual and DC."""
        self.focus("right", MANUAL)
        self.user.press("right")

    def toggle(self):
        before = chart(self.machine)
        self.user.press("enter")
        assert not same_picture(chart(self.machine), before)


def test_every_fan_is_set_by_keyboard_alone_and_f10_stores_it(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    user.press("right", "right", "right")
    before = speed_digits(still(machine))
    user.press("f6")
    machine.wait_for_screen(lambda screen: shows_fan(screen, CPU_FAN), "the fan page")
    keys = KeyboardUser(user)
    for fan in range(FANS):
        if fan:
            keys.next_fan(fan, chassis=fan != CHASSIS_FAN_1)
        keys.every_profile()

    # The second chassis fan: DC, its own curve, and off below it; Undo leaves the box as it is, Apply keeps it.
    keys.focus("left", STANDARD)
    user.press("left", "enter")
    machine.wait_for_screen(lambda screen: screen.getpixel(DC_SIDE) != screen.getpixel(PWM_SIDE), "DC chosen")
    keys.focus("right", MANUAL)
    user.press("enter")
    keys.to_fan_off_box()
    keys.toggle()
    keep(machine, "fan_off_by_keyboard")
    user.press("tab")
    keys.focus("tab", UNDO)
    user.press("enter")
    keys.to_fan_off_box()
    keys.toggle()
    keys.toggle()
    keys.focus("tab", APPLY)
    user.press("enter")
    keys.focus("right", MANUAL)

    # Tab goes round the page, through the fan list, and past "Optimize All" once the list has been left by Tab.
    keys.focus("tab", OPTIMIZE_ALL, limit=24)
    user.press("enter")
    still(machine)
    user.press("escape")
    wait_for_faster_fans(machine, before, (CPU_FAN, CHASSIS_FAN_1))
    keep(machine, "faster_fans_by_keyboard")
    save_and_reset(user)
    assert machine.variables.find(CALIBRATION_FLAGS) is not None
    assert block(machine, CPU_FAN)[CONTROL_MODE] == FULL_SPEED_CONTROL
    assert block(machine, CHASSIS_FAN_1)[CONTROL_MODE] == FULL_SPEED_CONTROL
    chassis = block(machine, CHASSIS_FAN_2)
    assert (chassis[CONTROL_MODE], chassis[PROFILE], chassis[FAN_OFF]) == (DC_CONTROL, MANUAL_PROFILE, 1)


def drag_middle_point(user, name):
    """Holds the point up high, where the tooltip shows its temperature and duty below the pointer, and lets it go;
    the tooltip goes with the button."""
    machine = user.machine
    user.hold(*MIDDLE_POINT)
    user.move_held(MIDDLE_POINT, RAISED_POINT)
    keep(machine, name)
    held = still(machine).crop(TOOLTIP)
    user.release()
    assert not same_picture(still(machine).crop(TOOLTIP), held), "no tooltip while the point was dragged"


@pytest.mark.long
def test_every_fan_is_set_by_mouse_alone_and_leaving_without_saving_keeps_what_f10_stored(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    user.click(*MONITOR_TAB)
    before = speed_digits(still(machine))
    user.click(*FAN_BUTTON)
    machine.wait_for_screen(lambda screen: shows_fan(screen, CPU_FAN), "the fan page")
    for fan in range(FANS):
        user.click(*FAN_TABS[fan])
        machine.wait_for_screen(lambda screen, fan=fan: shows_fan(screen, fan), f"fan {fan}")
        charts = []
        for button in (STANDARD, SILENT, TURBO, FULL_SPEED, MANUAL):
            user.click(*button)
            charts.append(chart(machine))
        assert all_differ(charts)
        saved = charts[-1]
        drag_middle_point(user, f"drag_{fan}")
        dragged = chart(machine)
        assert not same_picture(dragged, saved)
        user.click(*UNDO)
        assert same_picture(chart(machine), saved)
        drag_middle_point(user, f"drag_again_{fan}")
        user.click(*APPLY)
        # The saved curve, drawn beneath the live one, has moved with it.
        applied = chart(machine)
        assert not same_picture(applied, saved) and not same_picture(applied, dragged)

    # The second chassis fan in DC, off below its curve.
    user.click(*DC_SIDE)
    user.click(*MANUAL)
    before_off = chart(machine)
    user.click(*FAN_OFF_BOX)
    assert not same_picture(chart(machine), before_off)
    user.click(*APPLY)
    user.click(*OPTIMIZE_ALL)
    # The page is shown anew.
    still(machine)
    user.click(*FAN_TABS[CPU_FAN])
    user.click(*FULL_SPEED)
    user.click(*EXIT)
    wait_for_faster_fans(machine, before, (CPU_FAN,))
    save_and_reset(user)
    assert machine.variables.find(CALIBRATION_FLAGS) is not None
    stored = machine.variables.read("Dorla", BOARD_VARIABLES)
    assert block(machine, CPU_FAN)[CONTROL_MODE] == FULL_SPEED_CONTROL
    assert block(machine, CHASSIS_FAN_1)[CONTROL_MODE:PROFILE + 1] == bytes((PWM_CONTROL, MANUAL_PROFILE))
    chassis = block(machine, CHASSIS_FAN_2)
    assert (chassis[CONTROL_MODE], chassis[PROFILE], chassis[FAN_OFF]) == (DC_CONTROL, MANUAL_PROFILE, 1)

    user.enter_setup()
    user.click(*FAN_BUTTON)
    machine.wait_for_screen(lambda screen: shows_fan(screen, CPU_FAN), "the fan page")
    user.click(*STANDARD)
    user.click(*EXIT)
    user.press("escape")
    user.leave()
    machine.wait_for_log("Start-up: booting")
    assert machine.variables.read("Dorla", BOARD_VARIABLES) == stored
