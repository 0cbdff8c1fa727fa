"""Writes small valid pictures for the image fuzzers to start from: `make_image_seeds.py FOLDER`."""

import sys
from pathlib import Path

from PIL import Image

SIZE = (19, 17)

# For each format, the pixel modes and the encoder's options.
VARIANTS = {
    "bmp": [(mode, {}) for mode in ("1", "P", "RGB", "RGBA")],
    "jpeg": [
        ("RGB", {"subsampling": "4:4:4"}),
        ("RGB", {"subsampling": "4:2:0"}),
        ("RGB", {"subsampling": "4:2:0", "optimize": True, "quality": 100}),
    ],
    "png": [
        *((mode, {}) for mode in ("1", "L", "LA", "I", "RGB", "RGBA")),
        ("P", {"transparency": 0}),
        ("RGB", {"compress_level": 0}),
    ],
}


def main(folder):
    ramp = Image.linear_gradient("L").resize(SIZE)
    picture = Image.merge("RGBA", (ramp, ramp.rotate(90), ramp.rotate(45), ramp.rotate(180)))
    for name, variants in VARIANTS.items():
        (folder / name).mkdir(parents=True, exist_ok=True)
        for number, (mode, options) in enumerate(variants):
            picture.convert(mode).save(folder / name / f"{number}.{name}", **options)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
