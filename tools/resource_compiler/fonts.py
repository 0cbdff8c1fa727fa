"""The TrueType fonts of graphical setup, cut down to the characters that it can come to show."""

import io
import logging
import math
import uuid
from pathlib import Path

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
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
# Arrows that a face lacks are drawn for it in its own weight, so that they do not come from the fallback face. Each
# points this many degrees counter-clockwise from the right.
ARROWS = {0x2190: 180, 0x2191: 90, 0x2192: 0, 0x2193: 270}
# Of the arrow's length.
HEAD_SHARE = 0.35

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
    # Nothing reads a face's names, so its name table is left empty.
    options = subset.Options(hinting=False, notdef_outline=True, font_number=0, name_IDs=[])
    options.drop_tables += UNUSED_TABLES
    font = subset.load_font(str(path), options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=map(ord, characters))
    subsetter.subset(font)
    add_missing_arrows(font)
    result = io.BytesIO()
    subset.save_font(font, result, options)
    return result.getvalue()


def clockwise(points):
    """TrueType fills contours that run clockwise; the shoelace area of such a contour is negative."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else points[::-1]


def bar(start, end, stroke):
    """The corners of a stroke from `start` to `end`."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = (y0 - y1) / length * stroke / 2, (x1 - x0) / length * stroke / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def arrow_contours(length, stroke):
    """A right arrow from -length/2 to length/2 on the x axis: a shaft and two arms that overlap it."""
    tip = length / 2 - stroke / (2 * math.sqrt(2))
    head = length * HEAD_SHARE
    shaft = bar((-length / 2, 0), (tip, 0), stroke)
    arms = [bar((tip, 0), (tip - head, side * head), stroke) for side in (1, -1)]
    return [shaft, *arms]


def arrow_glyph(degrees, length, stroke, centre):
    turn = math.radians(degrees)
    cos, sin = math.cos(turn), math.sin(turn)
    pen = TTGlyphPen(None)
    for contour in arrow_contours(length, stroke):
        first, *others = clockwise(
            [(round(centre[0] + x * cos - y * sin), round(centre[1] + x * sin + y * cos)) for x, y in contour]
        )
        pen.moveTo(first)
        for point in others:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def add_missing_arrows(font):
    """Horizontal arrows lie on the hyphen's line and are as thick; vertical ones stand on the baseline, capital high."""
    cmap = font.getBestCmap()
    if all(code in cmap for code in ARROWS) or "-" not in map(chr, cmap) or "H" not in map(chr, cmap):
        return
    glyphs = font["glyf"]
    hyphen, capital = glyphs[cmap[ord("-")]], glyphs[cmap[ord("H")]]
    stroke, length = hyphen.yMax - hyphen.yMin, capital.yMax
    head_width = 2 * length * HEAD_SHARE + stroke
    for code, degrees in ARROWS.items():
        if code in cmap:
            continue
        horizontal = degrees % 180 == 0
        advance = round((length if horizontal else head_width) + 2 * stroke)
        centre = (advance / 2, (hyphen.yMin + hyphen.yMax) / 2 if horizontal else length / 2)
        name = f"uni{code:04X}"
        glyph = arrow_glyph(degrees, length, stroke, centre)
        glyphs[name] = glyph
        glyph.recalcBounds(glyphs)
        font["hmtx"][name] = (advance, glyph.xMin)
        font.setGlyphOrder(glyphs.glyphOrder)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name
