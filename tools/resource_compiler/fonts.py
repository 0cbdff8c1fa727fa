"""The TrueType fonts of graphical setup, cut down to the characters that it can come to show."""

import io
import logging
import uuid
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

ROBOTO = Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
REGULAR = ROBOTO / "Roboto-Regular.ttf"
MEDIUM = ROBOTO / "Roboto-Medium.ttf"
# Latin, Cyrillic, Chinese, Japanese and Korean in one face, so it can stand in for the others.
UNIVERSAL = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")

FONT_FILES = {
    uuid.UUID("10131007-9EDD-469F-A07A-6D875C1FF85F"): REGULAR,
    uuid.UUID("5C617E2E-B148-41C2-A6BA-886BC6A09420"): MEDIUM,
    uuid.UUID("F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"): UNIVERSAL,
}

# Names of drives, files and boot options are not known at build time, so whole alphabets are always kept.
ALWAYS_KEPT = {
    chr(code)
    for first, last in (
        (0x0020, 0x007E),  # ASCII
        (0x00A0, 0x017F),  # Western and Central European letters, the degree sign
        (0x0400, 0x045F),  # Cyrillic
        (0x2010, 0x2026),  # dashes, quotes, bullet, ellipsis
        (0x2190, 0x2193),  # arrows
        (0x3041, 0x30FF),  # kana
    )
    for code in range(first, last + 1)
}

# The scripts of wide characters: Chinese, Japanese and Korean, with their punctuation and full-width forms. The volume's
# universal font carries them, so the font inside the driver leaves them out.
WIDE_SCRIPTS = (
    (0x1100, 0x11FF),  # Hangul jamo
    (0x2E80, 0x9FFF),  # radicals, CJK punctuation, kana, Hangul compatibility jamo, ideographs
    (0xAC00, 0xD7AF),  # Hangul syllables
    (0xF900, 0xFAFF),  # compatibility ideographs
    (0xFE30, 0xFE4F),  # compatibility forms
    (0xFF00, 0xFFEF),  # full-width and half-width forms
)

# The renderer neither hints nor shapes.
UNUSED_TABLES = ["GSUB", "GPOS", "GDEF", "vhea", "vmtx"]


def require_glyphs(strings):
    available = {chr(code) for code in TTFont(UNIVERSAL, fontNumber=0, lazy=True).getBestCmap()}
    strings.require_glyphs(available, UNIVERSAL.name)


def without_wide_scripts(characters):
    return {c for c in characters if not any(first <= ord(c) <= last for first, last in WIDE_SCRIPTS)}


def cut_down(path, characters):
    """The font at `path` with only `characters`."""
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options(hinting=False, notdef_outline=True, font_number=0)
    options.drop_tables += UNUSED_TABLES
    font = subset.load_font(str(path), options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=map(ord, characters))
    subsetter.subset(font)
    result = io.BytesIO()
    subset.save_font(font, result, options)
    return result.getvalue()
