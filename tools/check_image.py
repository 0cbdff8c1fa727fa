"""Checks that a PE image can be loaded under strict memory protection, and that it fits in its budget:
`check_image.py SUBSYSTEM IMAGE [LARGEST_KIB]`."""

import struct
import sys
from pathlib import Path

SUBSYSTEMS = {"efi_application": 10, "efi_boot_service_driver": 11}
PAGE_SIZE = 4096
KIB = 1024
NX_COMPATIBLE = 0x0100
WRITABLE_AND_EXECUTABLE = 0x80000000 | 0x20000000

PE_HEADER_POINTER = struct.Struct("<60xI")
FILE_HEADER = struct.Struct("<6xH12xH2x")  # Section count, size of the optional header.
OPTIONAL_HEADER = struct.Struct("<32xI32xHH")  # Section alignment, subsystem, flags.
SECTION_HEADER = struct.Struct("<8s28xI")  # Name, flags.


class Image:
    """The few fields of a PE32+ image's headers that the tools look at."""

    def __init__(self, data):
        self.kib = -(-len(data) // KIB)
        (start,) = PE_HEADER_POINTER.unpack_from(data)
        section_count, optional_size = FILE_HEADER.unpack_from(data, start)
        self.alignment, self.subsystem, self.flags = OPTIONAL_HEADER.unpack_from(data, start + FILE_HEADER.size)
        table = data[start + FILE_HEADER.size + optional_size :][: section_count * SECTION_HEADER.size]
        self.sections = [(name.rstrip(b"\0").decode(), flags) for name, flags in SECTION_HEADER.iter_unpack(table)]


def faults_of(image, subsystem, largest_kib=None):
    if image.subsystem != SUBSYSTEMS[subsystem]:
        yield f"its subsystem is not {subsystem}"
    if image.alignment != PAGE_SIZE:
        yield "its sections are not aligned to 4 KiB"
    if not image.flags & NX_COMPATIBLE:
        yield "it lacks the NX flag"
    for name, flags in image.sections:
        if flags & WRITABLE_AND_EXECUTABLE == WRITABLE_AND_EXECUTABLE:
            yield f"its section {name} is both writable and executable"
    if largest_kib is not None and image.kib > largest_kib:
        yield f"its {image.kib} KiB are over its budget of {largest_kib} KiB"


def main(subsystem, path, largest_kib=None):
    faults = list(faults_of(Image(Path(path).read_bytes()), subsystem, largest_kib and int(largest_kib)))
    if faults:
        Path(path).unlink()
        sys.exit("\n".join(f"{path}: {fault}" for fault in faults))


if __name__ == "__main__":
    main(*sys.argv[1:])
