"""The report that the firmware writes to the serial port when the processor raises an exception."""

import re
import subprocess

# The firmware may still be writing the report when its first line is noticed.
SECONDS_FOR_REPORT = 1
FIRST_LINE = "!!!! X64 Exception Type"
LOCATION = re.compile(r"IP\(0x(?P<address>[0-9A-F]+)\) (?P<image>\w+)\.pdb \(ImageBase=(?P<base>[0-9A-F]+)")


def has_crashed(console_text):
    return FIRST_LINE in console_text


def describe(console_text, images):
    """The report, and the source lines of the fault if it lies in an image of the folder `images`."""
    report = console_text[console_text.index(FIRST_LINE) :]
    if not (location := LOCATION.search(report)):
        return report
    offset = int(location["address"], 16) - int(location["base"], 16)
    command = ["llvm-symbolizer-19", "--pretty-print", f"--obj={location['image']}.efi", hex(offset)]
    return report + subprocess.run(command, cwd=images, capture_output=True, text=True).stdout
