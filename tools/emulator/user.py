"""Someone who works in graphical setup, and waits for each key and click to take effect before the next."""

import struct

BOARD_VARIABLES = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
NOT_AT_RUN_TIME = 3
ENDLESS = 0xFFFF
LEFT_BUTTON_CODE = 6
WAITING = "start-up flow begins"
ACCENT = (0x1C, 0xEC, 0xFE)
# The fill of a focused button.
FOCUS_FILL = (20, 54, 59)
# The marks of the current tab and of the focused row, and the bottom bar, on the page that setup opens with.
FIRST_PAGE = {(155, 108): ACCENT, (25, 461): ACCENT, (1020, 764): (0x1B, 0x1C, 0x1E)}


def shows_setup(screen):
    return screen.size == (1024, 768) and all(screen.getpixel(place) == colour for place, colour in FIRST_PAGE.items())


def is_focused(screen, centre):
    """Whether the button around `centre` has the focus, as its fill shows off its text."""
    return screen.getpixel((centre[0] - 30, centre[1] - 14)) == FOCUS_FILL


def set_timeout(machine, seconds):
    """How long the start-up prompt waits."""
    machine.variables.write("KeptTimeout", BOARD_VARIABLES, struct.pack("<H", seconds), NOT_AT_RUN_TIME)


class User:
    """Needs the machine application `watched_board`, which logs what setup has taken.

    Nothing is logged for the input that ends setup, so that one is given with `leave`.
    """

    def __init__(self, machine):
        self.machine = machine
        self._place = None
        machine.input_gap = 0

    def power_on(self, **options):
        """Starts over if the machine is on. The start-up prompt waits for a key."""
        self.machine.power_off()
        set_timeout(self.machine, ENDLESS)
        self.machine.power_on("watched_board", **options)

    def enter_setup(self, key="delete"):
        """Catches the next start-up prompt."""
        self.machine.wait_for_log(WAITING)
        self.machine.press(key)
        self.wait_for_setup()

    def wait_for_setup(self):
        """Returns once setup has taken a first movement of the pointer."""
        self.machine.wait_for_log("Pointer started")
        self.point(1, 2 if self._place == (1, 1) else 1)

    def press(self, *chords):
        for chord in chords:
            self.machine.press(chord)
            self.machine.wait_for_log("Taken: key")

    def type(self, text):
        self.press(*text)

    def point(self, x, y):
        if self._place != (x, y):
            self._place = (x, y)
            self.machine.move_pointer(x, y)
            self._wait_for_pointer(0)

    def click(self, x, y):
        self._hold_button(x, y)
        self.machine.set_button(False)
        self._wait_for_pointer(0)

    def drag(self, start, end, steps=8):
        """Holds the button down at `start` and lets it go at `end`, with pauses on the way for setup to follow."""
        self._hold_button(*start)
        self.move_held(start, end, steps)
        self.release()

    def move_held(self, start, end, steps=8):
        """Moves the pointer with the button held down, as the first part of `drag` does, and waits at `end`."""
        for step in range(1, steps + 1):
            self._place = tuple(first + (last - first) * step // steps for first, last in zip(start, end))
            self.machine.move_pointer(*self._place)
            self._wait_for_pointer(LEFT_BUTTON_CODE)

    def hold(self, x, y):
        self._hold_button(x, y)

    def release(self):
        self.machine.set_button(False)
        self._wait_for_pointer(0)

    def leave(self, key_or_place="enter"):
        if isinstance(key_or_place, str):
            return self.machine.press(key_or_place)
        self._hold_button(*key_or_place)
        self.machine.set_button(False)

    def _hold_button(self, x, y):
        self.point(x, y)
        self.machine.set_button(True)
        self._wait_for_pointer(LEFT_BUTTON_CODE)

    def _wait_for_pointer(self, button):
        x, y = self._place
        self.machine.wait_for_log(f"Taken: pointer {x} {y} {button}\n")
