// The rows of a PNG picture once inflated: their filters undone, their samples turned into colours.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/colour.h"
#include "graphics/decoders/png_chunks.h"

namespace velk::graphics {

// The bytes of a row `width` pixels wide, without its filter byte.
size_t PngRowBytes(const PngHeader& header, uint32_t width);

// How far back a filter looks: the bytes of one pixel, and at least one.
size_t PngFilterDistance(const PngHeader& header);

// Undoes the filter of `row` in place, given the row above it as undone (all zero above the first row). Fails for a
// filter type that does not exist.
bool UnfilterPngRow(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> above, size_t distance);

// Where the pixels of a row go: to every `step`th colour of `colours`, from the first.
struct PngRowTarget {
  std::span<Colour> colours;
  size_t step = 1;
};

// Writes the straight colours of the row's `width` pixels. Fails for a palette index beyond the palette.
bool StorePngRow(const PngImage& image, std::span<const uint8_t> row, uint32_t width, PngRowTarget target);

}  // namespace velk::graphics
