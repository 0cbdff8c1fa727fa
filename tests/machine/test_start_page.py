"""The start page, which the Exit tab's last row leads to, and the boot list and BBS menu that it opens: by keyboard
and by mouse. What counts is what is stored and what boots."""

import struct

import pytest

from emulator import BOOT_FILE, GLOBAL_VARIABLES
from emulator.machine import IMAGES
from emulator.user import ACCENT, User, shows_setup
from test_setup import LIVE_AREAS

START_ORDER = ("FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594")
TAB_COUNT_FROM_MAIN_TO_EXIT, START_PAGE_ROW = 6, 10
EXIT_TAB, EXIT_TAB_MARK = (705, 82), (705, 108)
# On the Exit tab: its rows with the list at its top, and the start page's row, the last, once the wheel has reached it.
PAGE_MIDDLE, SAVE_AND_RESET_ROW, EXIT_TAB_ROWS = (400, 400), (200, 227), 13
FIRST_ROW_BAR, START_PAGE_ROW_PLACE, START_PAGE_ROW_BAR = (25, 149), (200, 578), (25, 578)
# Where a row that is neither focused nor under the pointer shows the page's panel.
ROW_HOVER_X, PAGE_PANEL = 700, (0x1B, 0x1C, 0x1E)
# The buttons of the start page, in their places from the left, and where their left outlines are from the middle.
BUTTON_Y, BUTTON_XS, BUTTON_PITCH = 360, (144, 328, 512, 696, 880), 184
OUTLINE_FROM_MIDDLE = 82
# The boot list and the BBS menu: their rows, and their Ok button.
ROW_X, FIRST_ROW_Y, ROW_PITCH = 500, 182, 52
PAGE_OK = (746, 685)
QUESTION_OK = (585, 551)
# The settings are reset to none; "Setup" and "Dorla" come back with the board's defaults.
BOOT_ORDER = struct.pack("<HH", 0, 1)


@pytest.fixture
def user(machine):
    """The stick boots a program that names its boot option, and so does the disk."""
    machine.disk.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    machine.stick.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    someone = User(machine)
    someone.power_on()
    return someone


def wait_for_start_page(machine):
    """Whichever button has the focus."""

    def shows_start_page(screen):
        return any(screen.getpixel((x - OUTLINE_FROM_MIDDLE, BUTTON_Y)) == ACCENT for x in BUTTON_XS)

    machine.wait_for_screen(shows_start_page, "the start page")


def open_start_page_by_keyboard(user):
    user.enter_setup()
    user.press(*["right"] * TAB_COUNT_FROM_MAIN_TO_EXIT, *["down"] * START_PAGE_ROW, "enter", "enter")
    wait_for_start_page(user.machine)


def open_exit_tab_by_mouse(user):
    """Once the tab is marked as chosen, its first row has the focus; a row is clicked only once the page has stopped
    sliding in, since a slow machine can show the mark and the bar while the page still moves."""
    user.click(*EXIT_TAB)
    user.machine.wait_for_screen(
        lambda screen: screen.getpixel(EXIT_TAB_MARK) == ACCENT and screen.getpixel(FIRST_ROW_BAR) == ACCENT,
        "the Exit tab",
    )
    user.machine.wait_for_still_screen(LIVE_AREAS)


def click_row(user, x, y):
    """Once the row shows that the pointer is over it, so that the page is taking the pointer."""
    user.point(x, y)
    user.machine.wait_for_screen(lambda screen: screen.getpixel((ROW_HOVER_X, y)) != PAGE_PANEL, "the row's hover look")
    user.click(x, y)


def open_start_page_by_mouse(user):
    """The wheel moves the focus down the Exit tab's rows, a row a notch, and stops on the last."""
    machine = user.machine
    user.enter_setup()
    open_exit_tab_by_mouse(user)
    for _ in range(EXIT_TAB_ROWS):
        machine.click(*PAGE_MIDDLE, "wheel-down")
    assert machine.wait_for_still_screen(()).getpixel(START_PAGE_ROW_BAR) == ACCENT
    user.click(*START_PAGE_ROW_PLACE)
    user.click(*QUESTION_OK)
    wait_for_start_page(machine)


def test_by_keyboard_tab_reaches_the_boot_list_which_is_left_and_the_bbs_menu_boots_its_second_entry(machine, user):
    open_start_page_by_keyboard(user)
    machine.wait_for_reference("start_page")
    user.press("tab", "tab", "tab", "enter")
    machine.wait_for_reference("boot_list")
    user.press("esc", "enter")
    wait_for_start_page(machine)
    user.press("right", "right", "right", "right", "enter")
    machine.wait_for_reference("bbs_menu")
    user.press("down")
    user.leave()
    machine.wait_for_log("booted as 1\n")
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == BOOT_ORDER


def test_by_keyboard_setup_opens_again_and_booting_goes_on(machine, user):
    open_start_page_by_keyboard(user)
    user.press("enter")
    user.press(*["right"] * TAB_COUNT_FROM_MAIN_TO_EXIT, *["down"] * START_PAGE_ROW, "enter", "enter")
    wait_for_start_page(machine)
    user.press("right")
    user.leave()
    machine.wait_for_log("booted as 0\n")


def test_by_mouse_the_buttons_and_the_boot_list_are_dragged_and_both_orders_kept(machine, user):
    open_start_page_by_mouse(user)
    user.drag((BUTTON_XS[0], BUTTON_Y), (BUTTON_XS[0] + 2 * BUTTON_PITCH + 20, BUTTON_Y))
    user.click(BUTTON_XS[3], BUTTON_Y)
    user.drag((ROW_X, FIRST_ROW_Y), (ROW_X, FIRST_ROW_Y + ROW_PITCH + 10))
    user.click(*PAGE_OK)
    user.click(*QUESTION_OK)
    wait_for_start_page(machine)
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 1, 0)
    user.click(BUTTON_XS[2], BUTTON_Y)
    machine.wait_for_screen(shows_setup, "setup")
    open_exit_tab_by_mouse(user)
    click_row(user, *SAVE_AND_RESET_ROW)
    user.leave(QUESTION_OK)
    machine.wait_for_reset()
    assert machine.variables.read(*START_ORDER) == struct.pack("<5H", 6, 7, 5, 8, 9)
    open_start_page_by_mouse(user)
    user.leave((BUTTON_XS[0], BUTTON_Y))
    machine.wait_for_log("booted as 1\n")


def test_the_shell_is_looked_for_on_the_drives_and_started(machine, user):
    """The stock firmware has no shell of ours in its volume."""
    machine.power_off()
    machine.stick.write("shell.efi", (IMAGES / "boot_report.efi").read_bytes())
    user.power_on()
    open_start_page_by_keyboard(user)
    user.press("right", "right")
    user.leave()
    machine.wait_for_log("logo: ")
