"""Packs sections into firmware files, and those into a firmware volume, in the format of UEFI Platform Initialization.

    pack_volume.py volume|file OUTPUT SECTION...

A SECTION is FILE_GUID:raw:PATH, FILE_GUID:pe32:PATH or FILE_GUID:freeform:SUB_TYPE_GUID:PATH.
"""

import enum
import struct
import sys
import uuid
from dataclasses import dataclass
from pathlib import Path

from check_image import SUBSYSTEMS, Image

SECTION_ALIGNMENT = 4
FILE_ALIGNMENT = 8
BLOCK_SIZE = 4096
ERASED = b"\xff"

SECTION_HEADER = struct.Struct("<3sB")
FILE_HEADER = struct.Struct("<16sBBBB3sB")
NO_DATA_CHECKSUM = 0xAA
# Header begun, header valid and data valid; on flash that erases to ones, a state bit counts when it is clear.
FILE_STATE_VALID = 0xF8

# Ends with a block map of one run and its terminator.
VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBII8x")
FILE_SYSTEM_2 = uuid.UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
VOLUME_SIGNATURE = b"_FVH"
VOLUME_REVISION = 2
NO_EXTENDED_HEADER = 0


class VolumeAttribute(enum.IntFlag):
    READ_ENABLED_CAPABLE = 0x2
    READ_ENABLED = 0x4
    MEMORY_MAPPED = 0x400
    ERASES_TO_ONES = 0x800
    ALIGNED_TO_8 = 0x30000


class SectionType(enum.IntEnum):
    PE32 = 0x10
    FREEFORM = 0x18
    RAW = 0x19


class FileType(enum.IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09


@dataclass
class Section:
    type: SectionType
    data: bytes


def size_field(size):
    if size >= 0xFFFFFF:
        raise ValueError("a firmware file must be smaller than 16 MiB")
    return size.to_bytes(3, "little")


def pad(data, alignment, filler):
    return data + filler * (-len(data) % alignment)


def join_aligned(pieces, alignment, filler):
    return b"".join([pad(piece, alignment, filler) for piece in pieces[:-1]] + pieces[-1:])


def pack_section(section):
    return SECTION_HEADER.pack(size_field(SECTION_HEADER.size + len(section.data)), section.type) + section.data


def file_type_for(sections):
    image = next((Image(section.data) for section in sections if section.type == SectionType.PE32), None)
    if image is None:
        return FileType.FREEFORM
    return FileType.APPLICATION if image.subsystem == SUBSYSTEMS["efi_application"] else FileType.DRIVER


def pack_file(name, sections, file_type=None):
    """The file's type follows from its sections unless it is given."""
    file_type = file_type or file_type_for(sections)
    body = join_aligned([pack_section(section) for section in sections], SECTION_ALIGNMENT, b"\0")

    def header(header_checksum=0, data_checksum=0, state=0):
        attributes, size = 0, size_field(FILE_HEADER.size + len(body))
        return FILE_HEADER.pack(
            name.bytes_le, header_checksum, data_checksum, file_type, attributes, size, state
        )

    return header(-sum(header()) & 0xFF, NO_DATA_CHECKSUM, FILE_STATE_VALID) + body


def volume_header(size):
    def header(checksum=0):
        identity = (FILE_SYSTEM_2.bytes_le, size, VOLUME_SIGNATURE, sum(VolumeAttribute.__members__.values()))
        block_map = (size // BLOCK_SIZE, BLOCK_SIZE)
        return VOLUME_HEADER.pack(
            *identity, VOLUME_HEADER.size, checksum, NO_EXTENDED_HEADER, VOLUME_REVISION, *block_map
        )

    return header(-sum(word for (word,) in struct.iter_unpack("<H", header())) & 0xFFFF)


def pack_volume(packed_files):
    body = join_aligned(packed_files, FILE_ALIGNMENT, ERASED)
    volume = pad(bytes(VOLUME_HEADER.size) + body, BLOCK_SIZE, ERASED)
    return volume_header(len(volume)) + volume[VOLUME_HEADER.size :]


def read_section(type_name, source):
    section_type, prefix = SectionType[type_name.upper()], b""
    if section_type == SectionType.FREEFORM:
        sub_type, source = source.split(":", 1)
        prefix = uuid.UUID(sub_type).bytes_le
    return Section(section_type, prefix + Path(source).read_bytes())


def main(kind, output, *arguments):
    files = {}
    for argument in arguments:
        name, type_name, source = argument.split(":", 2)
        files.setdefault(uuid.UUID(name), []).append(read_section(type_name, source))
    packed = [pack_file(name, sections) for name, sections in files.items()]
    Path(output).write_bytes(pack_volume(packed) if kind == "volume" else b"".join(packed))


if __name__ == "__main__":
    main(*sys.argv[1:])
