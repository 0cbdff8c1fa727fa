"""Exact comparison of screenshots. A box is (left, top, right, bottom)."""

from PIL import ImageChops

BLACK = (0, 0, 0)


def difference(first, second, ignore=()):
    """A picture that is black wherever the two agree, and in the ignored boxes."""
    picture = ImageChops.difference(first.convert("RGB"), second.convert("RGB"))
    for box in ignore:
        picture.paste(BLACK, box)
    return picture


def same_picture(first, second, ignore=()):
    return first.size == second.size and difference(first, second, ignore).getbbox() is None


def highlight(picture):
    """Makes the faintest difference plain to see."""
    return picture.point(lambda level: 255 if level else 0)
