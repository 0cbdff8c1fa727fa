"""Turns a file into C++, so that an image carries it: `embed.py header NAME.h` and `embed.py source NAME.cpp FILE`."""

import sys
from pathlib import Path

BYTES_PER_LINE = 4096
ESCAPES = [f"\\{value:o}" for value in range(256)]

HEADER = """\
#pragma once

#include <cstddef>
#include <span>

namespace velk::embedded {{

std::span<const std::byte> {function}();

}}  // namespace velk::embedded
"""

SOURCE = """\
#include "embedded/{name}.h"

std::span<const std::byte> velk::embedded::{function}() {{
  alignas(16) static constexpr char kContents[] = ""
{literals};
  return std::as_bytes(std::span{{kContents, sizeof kContents - 1}});
}}
"""


def string_literals(data):
    lines = (data[start : start + BYTES_PER_LINE] for start in range(0, len(data), BYTES_PER_LINE))
    return "\n".join('"' + "".join(map(ESCAPES.__getitem__, line)) + '"' for line in lines)


def main(kind, output, contents=None):
    output = Path(output)
    function = "".join(word.capitalize() for word in output.stem.split("_"))
    output.parent.mkdir(parents=True, exist_ok=True)
    if kind == "header":
        output.write_text(HEADER.format(function=function))
    else:
        literals = string_literals(Path(contents).read_bytes())
        output.write_text(SOURCE.format(name=output.stem, function=function, literals=literals))


if __name__ == "__main__":
    main(*sys.argv[1:])
