"""The binary forms of HII packages and package lists."""

import string
import struct

FORMS_PACKAGE = 0x02
STRINGS_PACKAGE = 0x04
SIMPLE_FONT_PACKAGE = 0x07
END_PACKAGE = 0xDF

PACKAGE_HEADER_SIZE = 4
LIST_HEADER_SIZE = 20

BLOCK_END = 0x00
BLOCK_STRING_SCSU = 0x10
BLOCK_STRING_UCS2 = 0x14
BLOCK_DUPLICATE = 0x20
BLOCK_SKIP = 0x21
# The characters that the compressed form of a string block holds as themselves, a byte each. Firmware may read no more
# of that form than these.
COMPACT_CHARACTERS = frozenset(string.printable) - frozenset("\v\f")

LANGUAGE_NAME_ID = 1
STRINGS_HEADER = struct.Struct("<II32xH")


def package(kind, body):
    return struct.pack("<I", kind << 24 | PACKAGE_HEADER_SIZE + len(body)) + body


def package_list(guid, packages):
    body = b"".join(packages) + package(END_PACKAGE, b"")
    return guid.bytes_le + struct.pack("<I", LIST_HEADER_SIZE + len(body)) + body


def string_package(language, texts, rewritten=frozenset()):
    """One language's strings, given as {id: text}. Those that are rewritten at run time keep the wide form whatever
    their text: firmware writes a new text over a compact one a byte a character, and may lose its way in the package
    when the length changes. A text that an earlier string holds refers to that one where the reference is shorter;
    the rewritten ones neither refer nor are referred to, so that a new text changes only its own string."""
    code = language.encode("ascii") + b"\0"
    header_size = PACKAGE_HEADER_SIZE + STRINGS_HEADER.size + len(code)
    header = STRINGS_HEADER.pack(header_size, header_size, LANGUAGE_NAME_ID) + code
    return package(STRINGS_PACKAGE, header + b"".join(_string_blocks(texts, rewritten)))


def _string_blocks(texts, rewritten):
    next_id = 1
    first_ids = {}
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            yield struct.pack("<BH", BLOCK_SKIP, string_id - next_id)
        if string_id in rewritten:
            yield _wide_block(text)
        else:
            block = _string_block(text)
            reference = struct.pack("<BH", BLOCK_DUPLICATE, first_ids.setdefault(text, string_id))
            yield reference if first_ids[text] != string_id and len(reference) < len(block) else block
        next_id = string_id + 1
    yield bytes([BLOCK_END])


def _string_block(text):
    """Plain ASCII as one byte a character, and every other text as UTF-16."""
    if all(character in COMPACT_CHARACTERS for character in text):
        return bytes([BLOCK_STRING_SCSU]) + text.encode("ascii") + b"\0"
    return _wide_block(text)


def _wide_block(text):
    return bytes([BLOCK_STRING_UCS2]) + (text + "\0").encode("utf-16-le")
