// The chunks of a PNG file that its pixels depend on, read and checked before any pixel is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/colour.h"

namespace velk::graphics {

inline constexpr size_t kPngSignatureSize = 8;
inline constexpr size_t kMostPngPaletteEntries = 256;

enum class PngColourType : uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  // Bits in a sample: 1, 2, 4, 8 or 16, as the colour type allows.
  uint8_t depth = 0;
  PngColourType colour_type = PngColourType::kGrey;
  bool interlaced = false;
};

struct PngImage {
  PngHeader header;
  // Straight colours with the alpha that tRNS gives them; only the first `palette_size` are the file's.
  std::array<Colour, kMostPngPaletteEntries> palette{};
  size_t palette_size = 0;
  // In a grey or RGB picture, the raw sample values (grey in the first) of the pixels that tRNS makes transparent.
  std::optional<std::array<uint16_t, 3>> transparent_samples;
  // Where the first IDAT chunk starts.
  size_t first_data_chunk = 0;
};

// Walks the chunks up to IEND, which must be there. Before the image data a critical chunk must be intact and in its
// place, and an ancillary chunk whose checksum is wrong is passed over; after it, as other readers do, the chunks are
// not read. Fails with kUnsupported.
Result<PngImage> ReadPngChunks(Bytes file);

// The compressed pixels: the data of the IDAT chunks that follow each other from the first on, each checked as it is
// reached.
class PngDataChunks {
 public:
  PngDataChunks(Bytes file, const PngImage& image);

  // The next chunk's data, which may be empty; nothing once the run of IDAT chunks has ended or at a damaged one.
  std::optional<Bytes> Next();

 private:
  Bytes file_;
  size_t next_ = 0;
};

}  // namespace velk::graphics
