// Builds PNG files chunk by chunk, for tests that need files no encoder would write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/bytes.h"

namespace velk::test {

using PngBytes = std::vector<std::byte>;

struct PngLayout {
  uint32_t width = 1;
  uint32_t height = 1;
  uint8_t depth = 8;
  uint8_t colour_type = 2;
  bool interlaced = false;
};

uint32_t PngChecksum(Bytes bytes);

// Length, type, data and checksum.
PngBytes PngChunk(const char (&type)[5], Bytes data);
PngBytes PngHeaderChunk(const PngLayout& layout);
// Compressed into one IDAT chunk.
PngBytes PngDataChunk(Bytes rows);
// The signature, then the chunks as given.
PngBytes PngFile(std::initializer_list<PngBytes> chunks);

// The rows of every pass as they are before compression, with random samples. Filtered rows take the five filters
// in turn; plain rows are unfiltered, and their bytes are all zero bits or all one bits.
enum class PngRowContent : uint8_t { kFiltered, kPlain };
PngBytes RandomPngRows(const PngLayout& layout, PngRowContent content, uint32_t seed);

// The unfiltered rows of a picture that is not interlaced, rearranged into the passes of an interlaced one. For
// samples of 8 bits or more.
PngBytes InterlacePngRows(const PngLayout& layout, Bytes rows);

}  // namespace velk::test
