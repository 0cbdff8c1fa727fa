"""Drives the emulated machine as a person would, and watches what it shows."""

import re
import time
from pathlib import Path

from PIL import Image

from emulator import crashes, keyboard, pictures
from emulator.computer import MEMORY_MIB, Computer
from emulator.qemu import Qemu

CHECKOUT = Path(__file__).resolve().parents[2]
IMAGES = CHECKOUT / "build" / "check"
REFERENCES = CHECKOUT / "tests" / "machine" / "references"

# Generous, because it runs out only when a test fails, and the host may be busy.
TIMEOUT_SECONDS = 90
POLL_SECONDS = 0.02
STILL_SECONDS = 0.7
# The driver drops the keys that queue up behind the one it reads, and polls the pointer, so input is paced.
INPUT_GAP_SECONDS = 0.15
KEY_DOWN_SECONDS = 0.02
TABLET_MAXIMUM = 0x7FFF

ESCAPE_SEQUENCE = re.compile(r"\x1b\[[0-9;=?]*[A-Za-z]")


class MachineError(AssertionError):
    pass


class Transcript:
    """A log that the machine writes. Each search goes on from the end of the previous match."""

    def __init__(self, path):
        self.path = path
        self.position = 0

    def text(self):
        return ESCAPE_SEQUENCE.sub("", self.path.read_text(errors="replace")) if self.path.exists() else ""

    def search(self, pattern):
        if match := re.compile(pattern).search(self.text(), self.position):
            self.position = match.end()
        return match


class Machine(Computer):
    """Starts switched off, with empty variables, a boot target on `disk` and nothing on `stick`.

    Every wait raises MachineError at once on a processor exception, and after `timeout` seconds otherwise.
    """

    def __init__(self, folder, fresh=True):
        super().__init__(folder, fresh)
        self.input_gap = INPUT_GAP_SECONDS
        self._qemu = None
        self._debug, self._serial = Transcript(self.debug_log), Transcript(self.serial_log)

    def __enter__(self):
        return self

    def __exit__(self, *_exception):
        self.power_off()

    # Power

    def power_on(self, image="Board", clock=None, options=(), namespace=None):
        """`image` may name an application of tests/machine/apps; `clock` is like "2030-01-31T12:00:00". In a network
        `namespace` the machine reaches only what the namespace holds."""
        self._debug.position = self._serial.position = 0
        command = [*self.qemu_command(IMAGES / f"{image}.efi"), "-display", "none", "-no-shutdown", *options]
        if namespace:
            command = ["ip", "netns", "exec", namespace, *command]
        self._qemu = Qemu(command + (["-rtc", f"base={clock}"] if clock else []))

    def power_off(self):
        if self._qemu:
            self._qemu.stop()
            self._qemu = None

    def power_cycle(self, **options):
        """The logs start over."""
        self.power_off()
        self.power_on(**options)

    def is_on(self):
        return self._qemu is not None

    def reset(self):
        """Presses the reset button. The logs go on."""
        self.execute("system_reset")
        self.wait_for_reset()

    def execute(self, command, **arguments):
        """Any QMP command."""
        return self._qemu.execute(command, **arguments)

    # Input

    def press(self, *chords):
        """Each is a character, a key ("enter", "esc", "up", "pgdn", "f10", "delete") or a chord ("ctrl+alt+delete")."""
        for chord in chords:
            keys = [{"type": "qcode", "data": key} for key in keyboard.keys_of(chord)]
            self._send("key", [{"key": key, "down": True} for key in keys], KEY_DOWN_SECONDS)
            self._send("key", [{"key": key, "down": False} for key in reversed(keys)])

    def type(self, text):
        self.press(*text)

    def press_until(self, chord, condition, timeout=TIMEOUT_SECONDS):
        """Taps a key over and over, as one does to catch the start-up prompt."""
        return self.wait_until(lambda: condition() or self.press(chord), f"an effect of {chord}", timeout)

    def move_pointer(self, x, y):
        def scaled(pixel, extent):
            return (2 * pixel + 1) * TABLET_MAXIMUM // (2 * extent)

        width, height = self.screenshot().size
        self._send("abs", [{"axis": "x", "value": scaled(x, width)}, {"axis": "y", "value": scaled(y, height)}])

    def set_button(self, down, button="left"):
        """`button` is "left", "right", "middle", "wheel-up" or "wheel-down"."""
        self._send("btn", [{"button": button, "down": down}])

    def click(self, x, y, button="left"):
        self.move_pointer(x, y)
        self.set_button(True, button)
        self.set_button(False, button)

    def drag(self, start, *points):
        self.move_pointer(*start)
        self.set_button(True)
        for point in points:
            self.move_pointer(*point)
        self.set_button(False)

    def _send(self, kind, events, pause=0):
        self.execute("input-send-event", events=[{"type": kind, "data": event} for event in events])
        time.sleep(pause or self.input_gap)

    # What the machine shows

    def log(self):
        """The debug log since power-on."""
        return self._debug.text()

    def console_text(self):
        """All that was written to the text console since power-on, as its serial copy has it (ASCII only)."""
        return self._serial.text()

    def screenshot(self):
        """A PIL image."""
        path = self.folder / "screen.ppm"
        self.execute("screendump", filename=str(path))
        with Image.open(path) as picture:
            return picture.convert("RGB")

    def memory(self):
        """The contents of all RAM."""
        path = self.folder / "memory.bin"
        self.execute("pmemsave", val=0, size=MEMORY_MIB << 20, filename=str(path))
        data = path.read_bytes()
        path.unlink()
        return data

    # Waiting

    def check_for_exception(self):
        if crashes.has_crashed(self.console_text()):
            time.sleep(crashes.SECONDS_FOR_REPORT)
            raise MachineError(f"processor exception:\n{crashes.describe(self.console_text(), IMAGES)}")

    def wait_until(self, condition, what="a condition", timeout=TIMEOUT_SECONDS):
        """Returns the first true result of `condition()`."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            self.check_for_exception()
            if time.monotonic() > deadline:
                raise MachineError(f"waited {timeout} s in vain for {what}")
            time.sleep(POLL_SECONDS)
        return result

    def wait_for_log(self, pattern, timeout=TIMEOUT_SECONDS):
        """Returns the next match of a regular expression in the debug log."""
        return self.wait_until(lambda: self._debug.search(pattern), f"{pattern!r} in the debug log", timeout)

    def wait_for_text(self, pattern, timeout=TIMEOUT_SECONDS):
        """The same for the text console."""
        return self.wait_until(lambda: self._serial.search(pattern), f"{pattern!r} on the console", timeout)

    def wait_for_screen(self, condition, what="a screen", timeout=TIMEOUT_SECONDS):
        """Returns the first screenshot that satisfies `condition`."""
        return self.wait_until(lambda: condition(screen := self.screenshot()) and screen, what, timeout)

    def wait_for_change(self, before, ignore=(), timeout=TIMEOUT_SECONDS):
        return self.wait_for_screen(lambda now: not pictures.same_picture(before, now, ignore), "a change", timeout)

    def wait_for_still_screen(self, ignore=(), seconds=STILL_SECONDS, timeout=TIMEOUT_SECONDS):
        """Returns a screenshot once nothing outside the ignored boxes has changed for `seconds`."""
        last, since = self.screenshot(), time.monotonic()

        def is_still(screen):
            nonlocal last, since
            if not pictures.same_picture(last, screen, ignore):
                last, since = screen, time.monotonic()
            return time.monotonic() - since >= seconds

        return self.wait_for_screen(is_still, "a still screen", timeout)

    def wait_for_reference(self, name, ignore=(), timeout=TIMEOUT_SECONDS):
        """Waits until the screen equals references/NAME.png. A failure leaves NAME.png in the machine's folder."""
        actual = self.folder / f"{name}.png"
        if not (REFERENCES / actual.name).exists():
            self.wait_for_still_screen(ignore).save(actual)
            raise MachineError(f"no reference yet: look at {actual}, and copy it to {REFERENCES} if it is right")
        reference = Image.open(REFERENCES / actual.name)
        try:
            return self.wait_for_screen(lambda now: pictures.same_picture(reference, now, ignore), actual.name, timeout)
        except MachineError:
            (screen := self.screenshot()).save(actual)
            pictures.highlight(pictures.difference(reference, screen, ignore)).save(actual.with_suffix(".diff.png"))
            raise

    def wait_for_reset(self, timeout=TIMEOUT_SECONDS):
        self._wait_for_event("RESET", timeout)

    def wait_for_shutdown(self, timeout=TIMEOUT_SECONDS):
        self._wait_for_event("SHUTDOWN", timeout)

    def _wait_for_event(self, event, timeout):
        self.wait_until(lambda: self.execute("query-status") and event in self._qemu.events, event.lower(), timeout)
        # One reset can be announced more than once.
        self._qemu.events.clear()
