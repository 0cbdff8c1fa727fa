"""Favourites, collected on the tree map and kept over a reset, by keyboard alone and by mouse alone."""

import pytest

from emulator.pictures import same_picture
from emulator.user import ACCENT, BOARD_VARIABLES, User, is_focused

FAVOURITES_VARIABLES = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
ENTRY_SIZE, DEFAULT_COUNT = 6, 16
EMPTIED, NOT_EMPTIED = b"\x01", b"\x00"
# Where the asset tag, the setting that the keyboard test adds, is kept in the board's "Setup".
ASSET_TAG = 300

# Places and boxes on the screen, in English.
FAVOURITES_BUTTON = (635, 32)
PAGE_MARKER, ADVANCED_ENTRY = (33, 145), (75, 215)
FAVOURITES = (760, 179, 992, 723)
RECOVER_DEFAULT, DELETE_ALL, TREE_MAP_EXIT = (344, 717), (499, 717), (651, 717)
EXPAND_ALL, FIRST_ROW_STAR = (447, 149), (684, 190)
# The mark before the first branch of a page's tree, which opens and closes it.
FIRST_BRANCH_MARK = (273, 190)
# The tree below the pointer's reach while it rests on that mark.
TREE_BELOW_FIRST_BRANCH = (264, 226, 716, 688)
# The mark at the right end of the first favourite, which removes it.
FIRST_FAVOURITE_MARKER = (977, 192)
TREE = (264, 179, 716, 688)
PANEL = (0x1B, 0x1C, 0x1E)
FIRST_ROW_BAR = (25, 149)


def tree_map_is_shown(screen):
    return screen.getpixel(PAGE_MARKER) == ACCENT


def open_tree_map(user, by_mouse):
    if by_mouse:
        user.click(*FAVOURITES_BUTTON)
    else:
        user.press("f3")
    return user.machine.wait_for_screen(tree_map_is_shown, "the tree map")


def save_and_reset(user):
    user.press("f10")
    user.leave()
    user.machine.wait_for_reset()


def is_empty(picture):
    return picture.getcolors(1) is not None


def stored_count(machine):
    return len(machine.variables.read("Markl", FAVOURITES_VARIABLES)) // ENTRY_SIZE


def expand_and_collapse_by_keyboard(user):
    """Right opens the focused branch of the tree and Left closes it again."""
    collapsed = user.machine.wait_for_still_screen().crop(TREE)
    user.press("right")
    user.machine.wait_for_screen(lambda screen: not same_picture(screen.crop(TREE), collapsed), "the branch open")
    user.press("left")
    user.machine.wait_for_screen(lambda screen: same_picture(screen.crop(TREE), collapsed), "the branch closed")


def test_a_favourite_is_added_by_keyboard_edited_on_its_tab_and_kept_over_a_reset(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    open_tree_map(user, by_mouse=False)
    # "Security", the fourth row of the start page's tree, is a branch.
    user.press("down", "down", "down")
    expand_and_collapse_by_keyboard(user)
    # The asset tag, the row above; the second Enter adds nothing more.
    user.press("up", "enter", "enter")
    listed = machine.wait_for_still_screen().crop(FAVOURITES)
    user.press("escape", "left")
    machine.wait_for_screen(lambda screen: screen.getpixel(FIRST_ROW_BAR) == ACCENT, "the favourites tab")
    # The new favourite is the last row of the tab, and is edited there.
    user.press("end", *"PC-42", "enter")
    save_and_reset(user)
    assert machine.variables.read("Setup", BOARD_VARIABLES)[ASSET_TAG:].startswith("PC-42\0".encode("utf-16-le"))
    assert stored_count(machine) == DEFAULT_COUNT + 1
    assert machine.variables.read("CheckFavDelAll", FAVOURITES_VARIABLES) == NOT_EMPTIED
    user.enter_setup()
    open_tree_map(user, by_mouse=False)
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(FAVOURITES), listed), "the favourites kept")


def test_delete_delete_all_and_recover_default_by_mouse_hold_across_a_reset(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    open_tree_map(user, by_mouse=True)
    full = machine.wait_for_still_screen().crop(FAVOURITES)
    user.click(*FIRST_FAVOURITE_MARKER)
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(FAVOURITES), full), "one favourite fewer")
    user.click(*ADVANCED_ENTRY)
    shown = machine.wait_for_still_screen()
    collapsed, below = shown.crop(TREE), shown.crop(TREE_BELOW_FIRST_BRANCH)
    user.click(*FIRST_BRANCH_MARK)
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(TREE_BELOW_FIRST_BRANCH), below), "the branch open")
    user.click(*FIRST_BRANCH_MARK)
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(TREE_BELOW_FIRST_BRANCH), below), "the branch closed")
    user.click(*EXPAND_ALL)
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(TREE), collapsed), "the tree expanded")
    user.click(*DELETE_ALL)
    machine.wait_for_screen(lambda screen: is_empty(screen.crop(FAVOURITES)), "no favourites")
    user.click(*FIRST_ROW_STAR)
    machine.wait_for_screen(lambda screen: not is_empty(screen.crop(FAVOURITES)), "a favourite added by its star")
    user.click(*DELETE_ALL)
    machine.wait_for_screen(lambda screen: is_empty(screen.crop(FAVOURITES)), "no favourites again")
    user.click(*TREE_MAP_EXIT)
    save_and_reset(user)
    assert machine.variables.find("Markl", FAVOURITES_VARIABLES) is None
    assert machine.variables.read("CheckFavDelAll", FAVOURITES_VARIABLES) == EMPTIED
    user.enter_setup()
    screen = open_tree_map(user, by_mouse=True)
    assert is_empty(screen.crop(FAVOURITES))
    user.click(*RECOVER_DEFAULT)
    machine.wait_for_screen(lambda screen: not is_empty(screen.crop(FAVOURITES)), "the default favourites")
    user.click(*TREE_MAP_EXIT)
    save_and_reset(user)
    assert stored_count(machine) == DEFAULT_COUNT
    assert machine.variables.read("CheckFavDelAll", FAVOURITES_VARIABLES) == NOT_EMPTIED


def tab_to(user, button):
    for _ in range(8):
        if is_focused(user.machine.wait_for_still_screen(), button):
            return
        user.press("tab")
    raise AssertionError(f"Tab never reached {button}")


def leave_and_save(user):
    user.press("escape")
    save_and_reset(user)
    user.enter_setup()
    open_tree_map(user, by_mouse=False)


@pytest.mark.long
def test_delete_delete_all_and_recover_default_by_keyboard_hold_across_a_reset(machine):
    user = User(machine)
    user.power_on()
    user.enter_setup()
    open_tree_map(user, by_mouse=False)
    full = machine.wait_for_still_screen().crop(FAVOURITES)
    # Tab leads from the tree to the first favourite.
    user.press("tab", "delete")
    machine.wait_for_screen(lambda screen: not same_picture(screen.crop(FAVOURITES), full), "one favourite fewer")
    leave_and_save(user)
    assert stored_count(machine) == DEFAULT_COUNT - 1
    tab_to(user, DELETE_ALL)
    user.press("enter")
    machine.wait_for_screen(lambda screen: is_empty(screen.crop(FAVOURITES)), "no favourites")
    leave_and_save(user)
    assert machine.variables.find("Markl", FAVOURITES_VARIABLES) is None
    assert machine.variables.read("CheckFavDelAll", FAVOURITES_VARIABLES) == EMPTIED
    assert is_empty(machine.wait_for_still_screen().crop(FAVOURITES))
    tab_to(user, RECOVER_DEFAULT)
    user.press("enter")
    machine.wait_for_screen(lambda screen: same_picture(screen.crop(FAVOURITES), full), "the default favourites")
    leave_and_save(user)
    assert stored_count(machine) == DEFAULT_COUNT
    assert machine.variables.read("CheckFavDelAll", FAVOURITES_VARIABLES) == NOT_EMPTIED
