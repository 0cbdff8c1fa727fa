"""The binary forms of HII packages and package lists."""

import struct

FORMS_PACKAGE = 0x02
STRINGS_PACKAGE = 0x04
SIMPLE_FONT_PACKAGE = 0x07
END_PACKAGE = 0xDF

PACKAGE_HEADER_SIZE = 4
LIST_HEADER_SIZE = 20

BLOCK_END = 0x00
BLOCK_STRING = 0x14
BLOCK_SKIP = 0x21

LANGUAGE_NAME_ID = 1
STRINGS_HEADER = struct.Struct("<II32xH")


def package(kind, body):
    return struct.pack("<I", kind << 24 | PACKAGE_HEADER_SIZE + len(body)) + body


def package_list(guid, packages):
    body = b"".join(packages) + package(END_PACKAGE, b"")
    return guid.bytes_le + struct.pack("<I", LIST_HEADER_SIZE + len(body)) + body


def string_package(language, texts):
    """One language's strings, given as {id: text}."""
    code = language.encode("ascii") + b"\0"
    header_size = PACKAGE_HEADER_SIZE + STRINGS_HEADER.size + len(code)
    header = STRINGS_HEADER.pack(header_size, header_size, LANGUAGE_NAME_ID) + code
    return package(STRINGS_PACKAGE, header + b"".join(_string_blocks(texts)))


def _string_blocks(texts):
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            yield struct.pack("<BH", BLOCK_SKIP, string_id - next_id)
        yield bytes([BLOCK_STRING]) + (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    yield bytes([BLOCK_END])
