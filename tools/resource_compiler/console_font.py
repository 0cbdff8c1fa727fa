"""The simple-font package that lets the text console show characters beyond ASCII, made from GNU Unifont."""

import struct
from pathlib import Path

from . import hii

UNIFONT = Path("/usr/share/unifont/unifont.hex")
UNIFONT_ROWS = 16
# A console glyph has 19 rows. These blank ones put Unifont's baseline on the console's.
ROWS_ABOVE = bytes(1)
ROWS_BELOW = bytes(2)
WIDE_ATTRIBUTE = 0x02


def package(strings):
    """Glyphs for the characters of a string table. Firmware has those of ASCII already."""
    bitmaps = _read_bitmaps(strings.characters())
    strings.require_glyphs(bitmaps, "the console font")
    wanted = sorted((ord(character), rows) for character, rows in bitmaps.items() if not character.isascii())
    narrow = [_narrow_glyph(code, rows) for code, rows in wanted if len(rows) == UNIFONT_ROWS]
    wide = [_wide_glyph(code, rows) for code, rows in wanted if len(rows) != UNIFONT_ROWS]
    return hii.package(hii.SIMPLE_FONT_PACKAGE, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def _read_bitmaps(characters):
    codes = {f"{ord(character):04X}": character for character in characters}
    lines = (line.split(":") for line in UNIFONT.read_text().splitlines())
    return {codes[code]: bytes.fromhex(rows) for code, rows in lines if code in codes}


def _column(rows):
    return ROWS_ABOVE + rows + ROWS_BELOW


def _narrow_glyph(code, rows):
    return struct.pack("<HB19s", code, 0, _column(rows))


def _wide_glyph(code, rows):
    return struct.pack("<HB19s19s3x", code, WIDE_ATTRIBUTE, _column(rows[0::2]), _column(rows[1::2]))
