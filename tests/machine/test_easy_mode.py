"""Easy mode as its users meet it: opened by the board's setting, by keyboard and by mouse."""

import struct

import pytest

from emulator import BOOT_FILE, GLOBAL_VARIABLES
from emulator.machine import IMAGES
from emulator.pictures import same_picture
from emulator.user import BOARD_VARIABLES, FOCUS_FILL, WAITING, User, set_timeout, shows_setup

START_IN_EASY_MODE, TUNING_PRESET = 450, 451
POWER_SAVING, NORMAL, VELK_OPTIMAL = 0, 1, 2
# The two overclocking settings that a tuning preset sets.
OVERCLOCKING = ("VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803")
PERFORMANCE_BOOST, POWER_SAVING_MODE = 15, 20
# The board's memory profile, and the frequency and voltage that it sets, in the same variable.
MEMORY_PROFILE, MEMORY_FREQUENCY, MEMORY_VOLTAGE = 0, 2, 28
PROFILE_3200 = 2
MEMORY_PROFILE_LIST, FIRST_MEMORY_PROFILE = (96, 410), (74, 445)
# Left of the list's text, where its fill shows.
INSIDE_THE_MEMORY_PROFILE_LIST = (38, 411)
# From the tuning level, past the clock and the language.
TABS_TO_THE_MEMORY_PROFILE = ["tab"] * 12
# The save dialog's band, across the screen: easy mode's live readings show dimmed above and below it.
AROUND_THE_SAVE_DIALOG = ((0, 0, 1024, 229), (0, 578, 1024, 768))
# The tuning card and the boot menu's button, which advanced mode has not.
PANEL, RAISED = (0x1B, 0x1C, 0x1E), (0x2B, 0x2C, 0x2D)
EASY_MODE = {(1000, 80): PANEL, (900, 700): RAISED}
FIRST_BOOT_ROW, SECOND_BOOT_ROW = (880, 396), (880, 452)
SAVE_AND_EXIT, SAVE_DIALOG_OK, BOOT_MENU_BUTTON = (610, 745), (585, 551), (880, 690)
SECOND_BOOT_MENU_ENTRY = (400, 334)
CLOCK, SAVE_TIME = (255, 33), (585, 485)
PREVIOUS_TUNING_LEVEL = (790, 266)
ADVANCED_MODE_BUTTON, EASY_MODE_BUTTON = (784, 745), (805, 745)
# From the tuning level, on which easy mode opens: past the boot card and the buttons of the bar to the clock.
TABS_TO_THE_CLOCK = ["tab"] * 10
# On the date and time page, from the field after the year to Save.
TABS_TO_SAVE_TIME = ["tab"] * 3
# Inside the frame of the year's field, which the focus colours.
YEAR_FIELD = (418, 358, 504, 380)
CPU_TEMPERATURE, WARNING = (500, 110, 556, 136), (0xFF, 0x10, 0x10)
# On the fan page: the manual curve, its middle point and the floor below it, and the button that applies it.
MANUAL_CURVE, MIDDLE_POINT, BELOW_THE_CURVE, APPLY_CURVE = (681, 154), (583, 365), (583, 470), (510, 700)


def shows_easy_mode(screen):
    return all(screen.getpixel(place) == colour for place, colour in EASY_MODE.items())


def change_variable(machine, name, vendor, changes):
    data = bytearray(machine.variables.read(name, vendor))
    for offset, value in changes.items():
        data[offset] = value
    machine.variables.write(name, vendor, bytes(data))


def power_on_in_easy_mode(machine, saving_power=False):
    """The disk opens a form and the stick names its boot option, which comes second. Saving power, the settings were
    saved with the preset that this board's arrows never reach, and with the power saving it turns on."""
    machine.disk.write(BOOT_FILE, (IMAGES / "send_form.efi").read_bytes())
    machine.stick.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    user = User(machine)
    user.power_on()
    machine.wait_for_log(WAITING)
    machine.power_off()
    change_variable(machine, "Setup", BOARD_VARIABLES,
                    {START_IN_EASY_MODE: 1} | ({TUNING_PRESET: POWER_SAVING} if saving_power else {}))
    if saving_power:
        change_variable(machine, *OVERCLOCKING, {POWER_SAVING_MODE: 1})
    user.power_on()
    user.enter_setup()
    machine.wait_for_screen(shows_easy_mode, "easy mode")
    return user


def warns_in(box):
    def warns(screen):
        return any(screen.getpixel((x, y)) == WARNING for x in range(box[0], box[2]) for y in range(box[1], box[3]))

    return warns


def still_look(machine, box):
    """Once two screens in a row agree on the box."""
    last = []

    def settled(screen):
        last.append(screen.crop(box))
        return len(last) > 1 and same_picture(last[-1], last[-2])

    machine.wait_for_screen(settled, "a still box")
    return last[-1]


def stored_after_the_reset(machine, preset, boost, power_saving):
    machine.wait_for_reset()
    assert machine.variables.read("Setup", BOARD_VARIABLES)[TUNING_PRESET] == preset
    overclocking = machine.variables.read(*OVERCLOCKING)
    assert (overclocking[PERFORMANCE_BOOST], overclocking[POWER_SAVING_MODE]) == (boost, power_saving)


def boot_after_the_reset(machine):
    machine.wait_for_reset()
    machine.power_off()
    set_timeout(machine, 1)
    machine.power_on("watched_board")


def test_by_keyboard_f7_switches_both_ways_and_a_chosen_preset_is_listed_and_saved_with_its_setting(machine):
    """F8 opens nothing in advanced mode: a boot menu would have taken the F7 that follows it. The next level turns
    the performance boost on, which the save dialog lists."""
    user = power_on_in_easy_mode(machine)
    user.press("f7")
    machine.wait_for_screen(shows_setup, "advanced mode")
    user.press("f8", "f7")
    machine.wait_for_screen(shows_easy_mode, "easy mode again")
    assert machine.variables.read("Setup", BOARD_VARIABLES)[TUNING_PRESET] == NORMAL
    user.press("enter", "f10")
    machine.wait_for_reference("easy_save_boost", AROUND_THE_SAVE_DIALOG)
    user.leave()
    stored_after_the_reset(machine, VELK_OPTIMAL, boost=1, power_saving=0)


def test_by_mouse_the_buttons_switch_between_easy_and_advanced_mode_both_ways(machine):
    user = power_on_in_easy_mode(machine)
    user.click(*ADVANCED_MODE_BUTTON)
    machine.wait_for_screen(shows_setup, "advanced mode")
    user.click(*EASY_MODE_BUTTON)
    machine.wait_for_screen(shows_easy_mode, "easy mode again")


def test_by_mouse_the_previous_tuning_level_is_listed_and_saved_with_both_its_settings(machine):
    """Before the first level, which this board's processor skips, the arrows go round to the last: the power saving
    goes off and the performance boost on, and the save dialog lists both."""
    user = power_on_in_easy_mode(machine, saving_power=True)
    user.click(*PREVIOUS_TUNING_LEVEL)
    user.point(*SAVE_AND_EXIT)
    user.click(*SAVE_AND_EXIT)
    machine.wait_for_reference("easy_save_boost_not_saving", AROUND_THE_SAVE_DIALOG)
    user.leave(SAVE_DIALOG_OK)
    stored_after_the_reset(machine, VELK_OPTIMAL, boost=1, power_saving=0)


def choose_the_memory_profile_by_keyboard(user):
    """The focused list shows it by its fill, and opens on "Disabled", below the profile."""
    user.press(*TABS_TO_THE_MEMORY_PROFILE)
    user.machine.wait_for_screen(lambda screen: screen.getpixel(INSIDE_THE_MEMORY_PROFILE_LIST) == FOCUS_FILL,
                                 "the focus on the memory profile")
    user.press("enter", "up", "enter", "f10")


def choose_the_memory_profile_by_mouse(user):
    user.click(*MEMORY_PROFILE_LIST)
    user.click(*FIRST_MEMORY_PROFILE)
    user.point(*SAVE_AND_EXIT)
    user.click(*SAVE_AND_EXIT)


@pytest.mark.parametrize(
    "choose, confirm",
    [(choose_the_memory_profile_by_keyboard, "enter"), (choose_the_memory_profile_by_mouse, SAVE_DIALOG_OK)],
    ids=["keyboard", "mouse"],
)
def test_the_memory_profile_sets_the_frequency_and_voltage_that_are_listed_and_saved(machine, choose, confirm):
    user = power_on_in_easy_mode(machine)
    choose(user)
    machine.wait_for_reference("easy_save_memory_profile", AROUND_THE_SAVE_DIALOG)
    user.leave(confirm)
    machine.wait_for_reset()
    overclocking = machine.variables.read(*OVERCLOCKING)
    assert overclocking[MEMORY_PROFILE] == PROFILE_3200
    assert struct.unpack_from("<H", overclocking, MEMORY_FREQUENCY) == (3200,)
    assert struct.unpack_from("<H", overclocking, MEMORY_VOLTAGE) == (1350,)


def test_by_keyboard_f8_opens_the_boot_menu_that_boots_the_choice(machine):
    user = power_on_in_easy_mode(machine)
    user.press("f8", "down")
    user.leave()
    machine.wait_for_log("booted as 1\n")


def test_by_mouse_the_dragged_boot_priority_is_what_boots_after_the_reset(machine):
    user = power_on_in_easy_mode(machine)
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 0, 1)
    user.point(*SECOND_BOOT_ROW)
    machine.drag(SECOND_BOOT_ROW, (880, 430), (880, 400), (880, 380))
    user.point(*SAVE_AND_EXIT)
    user.click(*SAVE_AND_EXIT)
    user.leave(SAVE_DIALOG_OK)
    boot_after_the_reset(machine)
    machine.wait_for_log("booted as 1\n")
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 1, 0)


def test_by_keyboard_the_boot_option_moved_up_by_plus_is_what_boots_after_the_reset(machine):
    """From the tuning level, on which easy mode opens, the fourth Tab reaches the second boot option."""
    user = power_on_in_easy_mode(machine)
    user.press("tab", "tab", "tab", "tab", "+", "f10")
    user.leave()
    boot_after_the_reset(machine)
    machine.wait_for_log("booted as 1\n")
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 1, 0)


def test_by_keyboard_the_clock_opens_the_page_whose_date_the_clock_keeps_over_a_reset(machine):
    user = power_on_in_easy_mode(machine)
    user.press(*TABS_TO_THE_CLOCK, "enter")
    before = still_look(machine, YEAR_FIELD)
    user.press("tab", "tab", *"2031", "tab")
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(YEAR_FIELD), before), "the typed year")
    typed = still_look(machine, YEAR_FIELD)
    user.press(*TABS_TO_SAVE_TIME, "enter")
    machine.wait_for_screen(shows_easy_mode, "easy mode after the page")
    machine.reset()
    user.enter_setup()
    machine.wait_for_screen(shows_easy_mode, "easy mode after the reset")
    user.press(*TABS_TO_THE_CLOCK, "enter")
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(YEAR_FIELD), typed), "the year that was set")


def test_by_mouse_the_clock_opens_the_page_whose_date_the_clock_keeps_over_a_reset(machine):
    user = power_on_in_easy_mode(machine)
    user.click(*CLOCK)
    before = still_look(machine, YEAR_FIELD)
    user.press("tab", "tab", *"2031", "tab")
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(YEAR_FIELD), before), "the typed year")
    typed = still_look(machine, YEAR_FIELD)
    user.click(*SAVE_TIME)
    machine.wait_for_screen(shows_easy_mode, "easy mode after the page")
    machine.reset()
    user.enter_setup()
    machine.wait_for_screen(shows_easy_mode, "easy mode after the reset")
    user.click(*CLOCK)
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(YEAR_FIELD), typed), "the year that was set")
    user.press("esc")
    user.click(*BOOT_MENU_BUTTON)
    user.leave(SECOND_BOOT_MENU_ENTRY)
    machine.wait_for_log("booted as 1\n")


def test_a_processor_fan_held_at_its_least_shows_the_temperature_in_the_warning_colour(machine):
    """The board's processor warms up when its fan gets less at idle than the controller gives it at power-on."""
    user = power_on_in_easy_mode(machine)
    assert not warns_in(CPU_TEMPERATURE)(machine.screenshot())
    user.press("f7", "f6")
    user.click(*MANUAL_CURVE)
    user.drag(MIDDLE_POINT, BELOW_THE_CURVE)
    user.click(*APPLY_CURVE)
    user.press("esc", "f7")
    machine.wait_for_screen(warns_in(CPU_TEMPERATURE), "the temperature in the warning colour")
