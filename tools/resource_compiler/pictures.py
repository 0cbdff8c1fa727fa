"""Renders the picture manifest into the picture package (see board/picture_package.h) and single picture files."""

import io
import itertools
import struct
import subprocess
import uuid
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image

from . import source

PACKAGE_FILE = uuid.UUID("CC5840D2-D8EA-459E-BAF4-349AC710EBBE")
PACKAGE_SIGNATURE = b"VPIC"
PACKAGE_HEADER = struct.Struct("<4sI")
PACKAGE_ENTRY = struct.Struct("<III")

ICONS = Path("/usr/share/bootstrap-icons/svg")
# Above every id that has a fixed meaning.
FIRST_FREE_ID = 4096
LARGEST_SIDE = 4096
PIXEL_MODES = {"png": "RGBA", "bmp": "RGB"}


class Picture:
    """One entry of the manifest: a picture, or the frames of an animation under consecutive ids."""

    def __init__(self, name, node, folder):
        fields = node.fields(["size"], ["svg", "icon", "id", "file", "format", "color", "padding", "frames", "turn"])
        if ("svg" in fields) == ("icon" in fields):
            raise node.error("give either 'svg' or 'icon'")
        self.name = name
        self.node = node
        self.id = fields.integer("id", None, low=1)
        self.file = fields["file"].guid() if "file" in fields else None
        self.frames = fields.integer("frames", 1, low=1)
        self._path = folder / fields["svg"].text() if "svg" in fields else ICONS / f"{fields['icon'].text()}.svg"
        self._size = [side.integer(1, LARGEST_SIDE) for side in fields["size"].items()]
        self._format = fields.choice("format", {kind: kind for kind in PIXEL_MODES}, "png")
        self._color = fields["color"].text() if "color" in fields else "white"
        self._padding = fields.integer("padding", 0)
        self._turn = fields.integer("turn", 0, low=-360, high=360)

    def render(self, frame=0):
        rendered = subprocess.run(["rsvg-convert"], input=self._placed_drawing(frame), capture_output=True)
        if rendered.returncode != 0:
            raise self.node.error(rendered.stderr.decode().strip())
        image = Image.open(io.BytesIO(rendered.stdout)).convert(PIXEL_MODES[self._format])
        encoded = io.BytesIO()
        image.save(encoded, self._format, optimize=True)
        return encoded.getvalue()

    def _placed_drawing(self, frame):
        width, height, padding = self._size[0], self._size[-1], self._padding
        drawing = self._read_drawing()
        place = {"x": padding, "y": padding, "width": width - 2 * padding, "height": height - 2 * padding}
        drawing.attrib.update({name: str(value) for name, value in place.items()})
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" color="{self._color}">'
            f'<g transform="rotate({self._turn * frame / self.frames} {width / 2} {height / 2})">'
            f'{ElementTree.tostring(drawing, encoding="unicode")}</g></svg>'
        ).encode()

    def _read_drawing(self):
        try:
            return ElementTree.parse(self._path).getroot()
        except (OSError, ElementTree.ParseError) as error:
            raise self.node.error(f"cannot read {self._path}: {error}") from None


def read_manifest(path):
    pictures = [Picture(key.text(), node, Path(path).parent) for key, node in source.load(path).pairs()]
    _assign_ids([picture for picture in pictures if not picture.file])
    return pictures


def _assign_ids(pictures):
    taken = set()
    for picture in sorted(pictures, key=lambda picture: picture.id is None):
        picture.id = picture.id or max(taken | {FIRST_FREE_ID - 1}) + 1
        ids = set(range(picture.id, picture.id + picture.frames))
        if ids & taken:
            raise picture.node.error(f"id {min(ids & taken)} is taken")
        taken |= ids


def firmware_files(pictures):
    """{GUID: content} of the package and of every picture that is a file of its own."""
    files = {picture.file: picture.render() for picture in pictures if picture.file}
    return files | {PACKAGE_FILE: _package([picture for picture in pictures if not picture.file])}


def _package(pictures):
    with ThreadPoolExecutor() as pool:
        jobs = {p.id + frame: pool.submit(p.render, frame) for p in pictures for frame in range(p.frames)}
    ids = sorted(jobs)
    images = [jobs[picture_id].result() for picture_id in ids]
    sizes = [len(image) for image in images]
    offsets = itertools.accumulate(sizes, initial=PACKAGE_HEADER.size + len(ids) * PACKAGE_ENTRY.size)
    entries = [PACKAGE_ENTRY.pack(*entry) for entry in zip(ids, offsets, sizes)]
    return PACKAGE_HEADER.pack(PACKAGE_SIGNATURE, len(ids)) + b"".join(entries + images)
