"""Graphical setup as its users meet it, by keyboard and by mouse. What counts is what is stored and what boots."""

import struct

import pytest

from emulator import BOOT_FILE, GLOBAL_VARIABLES
from emulator.machine import IMAGES
from emulator.pictures import same_picture
from emulator.user import ACCENT, BOARD_VARIABLES, WAITING, User, shows_setup

# Where the settings lie in the "Setup" variable.
SETTINGS = {"sata_mode": (251, "B"), "wake_on_lan": (62, "B"), "wake_source": (63, "B"), "buffer": (64, "<H")}
DEFAULTS = {"sata_mode": 0, "wake_on_lan": 0, "wake_source": 0, "buffer": 256}
EDITED = {"sata_mode": 1, "wake_on_lan": 1, "wake_source": 1, "buffer": 512}
TPM_SUPPORT, SHA1_BANK, SHA256_BANK, ASSET_TAG = 13, 22, 23, 300
ADMINISTRATOR_SLOT = slice(40, 80)
LANGUAGE_COUNT = 9

# Places and boxes on the screen, in English.
ADVANCED_TAB, BOOT_TAB, EXIT_TAB = (350, 82), (550, 82), (705, 82)
LAST_MODIFIED_BUTTON, FRENCH_LAST_MODIFIED_BUTTON = (660, 745), (590, 745)
SAVE_DIALOG_OK = (585, 551)
SECOND_BOOT_MENU_ENTRY = (400, 394)
OUT_OF_THE_WAY = (1, 1)
SYSTEM_TIME, EMPTY_PATCH = (510, 522, 750, 556), (300, 200, 340, 240)
HEADER_BUTTONS, TABS, HELP = (380, 22, 1008, 42), (16, 70, 1008, 108), (16, 618, 772, 712)
# The clock and the hardware monitor change by themselves.
LIVE_AREAS = ((212, 8, 402, 58), (784, 122, 1008, 712))
# The rows of the list of a save dialog; "Last Modified" begins with the date.
LIST_LEFT, LIST_RIGHT, FIRST_LIST_ROW_Y, LIST_ROW_HEIGHT, LIST_ROWS = 226, 786, 322, 30, 6
PENDING_CHANGES, LAST_CHANGES = (226, 322, 786, 442), (226, 352, 786, 472)
PROMPT_X, VALUE_X, FOCUS_BAR_X = 200, 560, 25
FIRST_ROW_Y, ROW_HEIGHT = 149, 39
SECOND_OPTION_BELOW_ROW = 56

# The positions of rows among those that take the focus.
TRUSTED_COMPUTING, ONBOARD_DEVICES, STOCK_ISCSI_PAGE = 1, 3, 11
SAVE_CHANGES, SAVE_USER_DEFAULTS, RESTORE_USER_DEFAULTS = 4, 7, 8


@pytest.fixture
def user(machine):
    """The stick boots a program that names its boot option, and the disk one that opens a form."""
    machine.disk.write(BOOT_FILE, (IMAGES / "send_form.efi").read_bytes())
    machine.stick.write(BOOT_FILE, (IMAGES / "boot_report.efi").read_bytes())
    someone = User(machine)
    someone.power_on()
    return someone


def row(index, x=PROMPT_X, below=0):
    return x, FIRST_ROW_Y + index * ROW_HEIGHT + below


def down(count):
    return ["down"] * count


def stored(machine):
    data = machine.variables.read("Setup", BOARD_VARIABLES)
    return {name: struct.unpack_from(layout, data, offset)[0] for name, (offset, layout) in SETTINGS.items()}


def look(machine, box):
    return machine.screenshot().crop(box)


def wait_for_look(machine, box, picture, what):
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(box), picture), what)


def wait_for_slide(machine):
    """The first row is the last to arrive; the page that leaves may carry an accent past that place on its way out, so
    the slide is over only once the page also stands still."""
    machine.wait_for_screen(lambda screen: screen.getpixel(row(0, FOCUS_BAR_X)) == ACCENT, "the page to slide in")
    machine.wait_for_still_screen(LIVE_AREAS)


def language_button(machine):
    """The first of the header's buttons, which move with the length of their texts."""
    left, top, _, bottom = HEADER_BUTTONS
    lit = look(machine, HEADER_BUTTONS).convert("L").point(lambda level: level > 128)
    return left + lit.getbbox()[0] + 2 * (bottom - top), (top + bottom) // 2


def click_tab(user, tab):
    user.click(*tab)
    wait_for_slide(user.machine)


def choose_second_option(user, index):
    user.click(*row(index, VALUE_X))
    user.click(*row(index, VALUE_X, SECOND_OPTION_BELOW_ROW))


def save_and_reset(user):
    user.press("f10")
    user.leave()
    user.machine.wait_for_reset()


def edit_by_keyboard(user):
    """From the Main tab. The wake source is grayed, and so passed over, until the switch above it is on."""
    user.press("right", "right", *down(ONBOARD_DEVICES), "enter")
    user.press("enter", "down", "enter")
    user.press(*down(3), "enter")
    user.press("down", "enter", "down", "enter")
    user.press("down", *"512", "enter")


def test_settings_are_edited_by_keyboard_listed_saved_and_shown_as_last_modified(machine, user):
    user.enter_setup()
    machine.wait_for_screen(shows_setup)
    user.press("down", *"PC-42", "enter")
    edit_by_keyboard(user)
    user.press("f10")
    changes = look(machine, PENDING_CHANGES)
    assert stored(machine) == DEFAULTS
    user.leave()
    machine.wait_for_reset()

    user.enter_setup()
    assert stored(machine) == EDITED
    assert machine.variables.read("Setup", BOARD_VARIABLES)[ASSET_TAG:].startswith("PC-42\0".encode("utf-16-le"))
    assert machine.variables.read("BiosEventLog").decode("utf-16-le").rstrip("\0").split("\0")[1:] == [
        "Asset Tag []->[PC-42]",
        "SATA Mode [AHCI]->[RAID]",
        "Wake on LAN [Disabled]->[Enabled]",
        "Wake on LAN Source [Magic Packet]->[Any Packet]",
        "Receive Buffer Size [256]->[512]",
    ]
    user.click(*LAST_MODIFIED_BUTTON)
    wait_for_look(machine, LAST_CHANGES, changes, "the saved changes")


def test_settings_and_the_boot_order_are_edited_and_saved_by_mouse(machine, user):
    user.enter_setup()
    click_tab(user, ADVANCED_TAB)
    user.click(*row(ONBOARD_DEVICES))
    choose_second_option(user, 2)
    user.click(*row(5, VALUE_X))
    choose_second_option(user, 6)
    user.click(*row(8, VALUE_X))
    user.press(*["backspace"] * 3, *"512", "enter")
    click_tab(user, BOOT_TAB)
    choose_second_option(user, 5)
    click_tab(user, EXIT_TAB)
    user.click(*row(2))
    user.leave(SAVE_DIALOG_OK)
    machine.wait_for_reset()
    assert stored(machine) == EDITED
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 1, 0)


def test_defaults_previous_values_user_defaults_and_leaving_without_saving(machine, user):
    focus = 0

    def on_exit_tab(position):
        nonlocal focus
        user.press(*["up"] * (focus - position), *down(position - focus), "enter", "enter")
        focus = position

    def saved():
        on_exit_tab(SAVE_CHANGES)
        return stored(machine)

    user.enter_setup()
    edit_by_keyboard(user)
    user.press("esc", *["right"] * 4)
    on_exit_tab(SAVE_USER_DEFAULTS)
    user.press("f2", "enter")
    assert saved() == DEFAULTS
    on_exit_tab(RESTORE_USER_DEFAULTS)
    assert saved() == EDITED
    user.press("f5", "enter")
    assert saved() == DEFAULTS
    on_exit_tab(RESTORE_USER_DEFAULTS)
    user.press("esc")
    user.leave()
    machine.wait_for_log(f"{WAITING}|sending the form")
    assert stored(machine) == DEFAULTS


def test_a_refused_save_keeps_the_user_in_setup_with_the_edits(machine, user):
    user.enter_setup()
    user.press("right", "right", *down(TRUSTED_COMPUTING), "enter", "enter", *down(3), "enter")
    user.press("f10", "enter", "enter")
    assert not machine.variables.read("BiosEventLog")
    user.press("up", "enter")
    save_and_reset(user)
    setup = machine.variables.read("Setup", BOARD_VARIABLES)
    assert (setup[TPM_SUPPORT], setup[SHA1_BANK], setup[SHA256_BANK]) == (1, 1, 0)


def test_a_form_of_the_stock_firmware_is_saved_and_the_boot_order_changed_by_keyboard(machine, user):
    name = "iqn.2030-01.a.b"
    user.enter_setup()
    user.press("right", "right", *down(STOCK_ISCSI_PAGE), "enter", *name, "enter", "esc")
    user.press("right", "right", *down(4), "enter", "down", "enter")
    user.press("right", "right", "enter")
    user.leave()
    machine.wait_for_log("booted as 1\n")
    assert machine.variables.read("I_NAME").rstrip(b"\0") == name.encode()


@pytest.mark.parametrize("by_mouse", [False, True])
def test_the_boot_menu_boots_the_choice(machine, user, by_mouse):
    user.enter_setup("f8")
    if by_mouse:
        user.leave(SECOND_BOOT_MENU_ENTRY)
    else:
        user.press("down")
        user.leave()
    machine.wait_for_log("booted as 1\n")


def test_an_administrator_password_is_set_asked_for_and_cleared(machine, user):
    to_password = [*down(2), "enter", "enter"]
    user.enter_setup()
    user.press(*to_password, *"tapir8", "enter", *"tapir8", "enter", "enter", "enter")
    save_and_reset(user)
    assert any(machine.variables.read("OLMKRASetup")[ADMINISTRATOR_SLOT])
    assert "TAPIR8".encode("utf-16-le") not in machine.variables.path.read_bytes().upper()

    machine.wait_for_log(WAITING)
    machine.press("delete")
    machine.wait_for_text("Enter Password")
    assert machine.screenshot().size == (800, 600), "only at the console's own resolution is the box centred"
    user.press(*"okapi", "enter")
    machine.wait_for_text("Invalid Password")
    user.press("enter", *"tapir8", "enter")
    user.press(*to_password, *"tapir8", "enter", "enter", "enter", "enter", "enter", "enter")
    save_and_reset(user)
    assert not any(machine.variables.read("OLMKRASetup")[ADMINISTRATOR_SLOT])


def list_rows(screen):
    """The rows of the list of a save dialog that hold some text."""
    rows = []
    for index in range(LIST_ROWS):
        top = FIRST_LIST_ROW_Y + index * LIST_ROW_HEIGHT
        row = screen.crop((LIST_LEFT, top, LIST_RIGHT, top + LIST_ROW_HEIGHT - 2)).convert("L")
        if row.point(lambda level: level > 128).getbbox():
            rows.append(row)
    return rows


def test_the_save_dialog_names_every_change_that_the_save_stores(machine, user):
    """A setting, a setting from the user's defaults, a password, the boot order and the language."""
    user.enter_setup()
    user.press("right", "right", *down(ONBOARD_DEVICES), "enter", "enter", "down", "enter", "esc")
    user.press(*["right"] * 4, *down(SAVE_USER_DEFAULTS), "enter", "enter", "f2", "enter")
    user.press(*down(RESTORE_USER_DEFAULTS - SAVE_USER_DEFAULTS), "enter", "enter")
    user.press("left", "left", *down(4), "enter", "down", "enter")
    user.press(*["left"] * 4, *down(2), "enter", "enter", *"tapir8", "enter", *"tapir8", "enter", "enter", "enter")
    user.press("esc", "up", *"PC-42", "enter")
    user.click(*language_button(machine))
    user.point(*OUT_OF_THE_WAY)
    user.press("down", "enter", "f10")
    shown = list_rows(machine.wait_for_still_screen())
    user.leave()
    machine.wait_for_reset()

    machine.wait_for_log(WAITING)
    assert stored(machine)["sata_mode"] == EDITED["sata_mode"]
    assert machine.variables.read("Setup", BOARD_VARIABLES)[ASSET_TAG:].startswith("PC-42\0".encode("utf-16-le"))
    assert machine.variables.read("BootOrder", GLOBAL_VARIABLES) == struct.pack("<HH", 1, 0)
    assert any(machine.variables.read("OLMKRASetup")[ADMINISTRATOR_SLOT])
    assert machine.variables.read("PlatformLang", GLOBAL_VARIABLES) == b"fr-FR\0"
    logged = machine.variables.read("BiosEventLog").decode("utf-16-le").rstrip("\0").split("\0")[1:]
    assert len(logged) == 2
    # The settings come first, and then the language, the password and the two places of the boot order.
    assert len(shown) == len(logged) + 4
    machine.press("delete")
    machine.wait_for_text("Entrez le mot de passe")
    machine.type("tapir8")
    machine.press("enter")
    machine.wait_for_screen(lambda screen: screen.size == (1024, 768), "setup's resolution")
    user.wait_for_setup()
    user.click(*FRENCH_LAST_MODIFIED_BUTTON)
    last = list_rows(machine.wait_for_still_screen())
    assert all(same_picture(one, other) for one, other in zip(shown[: len(logged)], last[1:], strict=True))


def test_time_passes_and_the_pointer_follows_the_mouse(machine, user):
    user.enter_setup()
    clock, without_pointer = look(machine, SYSTEM_TIME), look(machine, EMPTY_PATCH)
    user.point(*EMPTY_PATCH[:2])
    assert not same_picture(look(machine, EMPTY_PATCH), without_pointer)
    user.point(*OUT_OF_THE_WAY)
    assert same_picture(look(machine, EMPTY_PATCH), without_pointer)
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(SYSTEM_TIME), clock), "the next second")


def test_the_language_button_switches_every_text_and_the_choice_outlasts_a_reset(machine, user):
    user.enter_setup()
    seen = {box: {look(machine, box).tobytes()} for box in (TABS, HELP)}
    for _ in range(LANGUAGE_COUNT - 1):
        user.click(*language_button(machine))
        user.point(*OUT_OF_THE_WAY)
        user.press("down", "enter")
        for box, looks in seen.items():
            looks.add(look(machine, box).tobytes())
    assert [len(looks) for looks in seen.values()] == [LANGUAGE_COUNT] * len(seen)
    last_tabs = look(machine, TABS)
    save_and_reset(user)
    user.enter_setup()
    assert machine.variables.read("PlatformLang", GLOBAL_VARIABLES) == b"zh-Hant\0"
    wait_for_look(machine, TABS, last_tabs, "the tabs in the chosen language")


def test_after_setup_another_program_opens_its_form_twice(machine, user):
    user.enter_setup()
    user.press("esc")
    for lanes in "28":
        user.leave()
        machine.wait_for_log("sending the form")
        user.wait_for_setup()
        assert machine.variables.read("SampleCard") is None
        user.press("down", lanes, "enter", "esc")
    user.press("esc")
    save_and_reset(user)
    assert machine.variables.read("SampleCard")[1] == 8


# Where a sub-page shows the arrow of its heading, and the rows that open a sub-page on each tab after the first,
# counted among those that take the focus, each with those on its own page.
HEADING_ARROW = (45, 149)
TAB_MARK = (16, 106, 1008, 109)
LINKS = {
    1: {2: {}},
    2: {5: {}},
    3: {**{link: {} for link in range(15)}, ONBOARD_DEVICES: {6: {}, 7: {}}},
    4: {9: {}, 10: {}, 11: {}},
    5: {link: {} for link in range(4)},
}
TAB_COUNT = 8


def tab_mark(screen):
    """Where the mark under the current tab lies; the tabs move with the lengths of their texts."""
    return screen.crop(TAB_MARK).convert("L").point(lambda level: level > 128).getbbox()


def press_for_next_tab(user):
    """The mark moves first; the slide is over once the page also stands still."""
    machine = user.machine
    before = tab_mark(machine.screenshot())
    user.press("right")
    machine.wait_for_screen(lambda screen: tab_mark(screen) != before, "the mark to move to the next tab")
    machine.wait_for_still_screen(LIVE_AREAS)


# Each language has a machine of its own, so that the walks run side by side.
@pytest.mark.long
@pytest.mark.parametrize("language", range(LANGUAGE_COUNT))
def test_every_tab_and_page_is_walked_by_keyboard_in_every_language(machine, user, request, language):
    """Leaves a screenshot of each in build/setup-walk/, to be looked at; the layouts are checked on the simulator."""
    folder = request.config.rootpath / "build" / "setup-walk"
    folder.mkdir(parents=True, exist_ok=True)

    def keep(name):
        machine.wait_for_still_screen(LIVE_AREAS).save(folder / f"{language}_{name}.png")

    def walk(links, name):
        focus = 0
        for link, inner in links.items():
            user.press(*down(link - focus), "enter")
            focus = link
            machine.wait_for_screen(lambda screen: screen.getpixel(HEADING_ARROW) == ACCENT, "a sub-page")
            keep(f"{name}-{link}")
            walk(inner, f"{name}-{link}")
            user.press("esc")

    user.enter_setup()
    # The list of languages is the first row of the tab that setup opens with, the second.
    if language:
        user.press("enter", *down(language), "enter")
    user.press("left")
    for tab in range(TAB_COUNT):
        if tab:
            press_for_next_tab(user)
        keep(f"{tab}")
        walk(LINKS.get(tab, {}), f"{tab}")


# The fan page: the bar beside the chosen fan, a profile, and its exit.
FAN_MARKER, FULL_SPEED_BUTTON, FAN_PAGE_EXIT = (33, 190), (597, 155), (785, 701)
MONITOR_PANEL = (784, 122, 1008, 712)
CPU_FAN_MODE, FAN_FULL_SPEED = 0, 0


def test_the_fan_page_sets_a_fan_at_once_and_f10_stores_its_profile(machine, user):
    user.enter_setup()
    before = look(machine, MONITOR_PANEL)
    user.press("f6")
    machine.wait_for_screen(lambda screen: screen.getpixel(FAN_MARKER) == ACCENT, "the fan page")
    user.click(*FULL_SPEED_BUTTON)
    user.click(*FAN_PAGE_EXIT)
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(MONITOR_PANEL), before), "a fan to speed up")
    save_and_reset(user)
    assert machine.variables.read("Dorla", BOARD_VARIABLES)[CPU_FAN_MODE] == FAN_FULL_SPEED
