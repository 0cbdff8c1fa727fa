/*
 * Turns raw rows into PNG files held in memory: RandomPngRows makes the rows, InterlacePngRows can
 * reorder plain ones, PngDataChunk compresses them, and PngFile puts the signature before the
 * chunks. Nothing checks that header, rows and chunk order agree, so a test can combine them
 * wrongly on purpose. The generator and the rearranger both walk kPasses, and must skip the same
 * empty passes for their output to have the same shape.
 */
#include "support/png_builder.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <functional>
#include <random>

namespace velk::test {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kTypeSize = 4;

struct Pass {
  uint32_t left, top, step_x, step_y;
};

constexpr std::array<Pass, 7> kPasses{
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

// Counts the pixels of a pass along one side, rounding up: side 5, start 0, step 8 gives 1.
// Without the comparison, side 3 with start 4 would wrap around, as the numbers are unsigned.
uint32_t Along(uint32_t side, uint32_t start, uint32_t step) {
  return side > start ? (side - start + step - 1) / step : 0;
}

// Indexed by the PNG colour type. Types 1 and 5 do not exist in PNG and count no samples; above 6,
// at() throws.
size_t SamplesInPixel(uint8_t colour_type) {
  constexpr std::array<size_t, 7> kSamples{1, 0, 3, 1, 2, 0, 4};
  return kSamples.at(colour_type);
}

// Calls `row` with the size of each row, without its filter byte, pass after pass.
void ForEachRow(const PngLayout& layout, const std::function<void(size_t)>& row) {
  const auto pass_rows = [&](uint32_t width, uint32_t height) {
    // A pass without columns has no rows at all, not even their filter bytes.
    if (width == 0) return;
    const size_t bits = size_t{width} * SamplesInPixel(layout.colour_type) * layout.depth;
    // Rows end on a whole byte: three 1-bit grey pixels take one byte.
    for (uint32_t y = 0; y < height; ++y) row((bits + 7) / 8);
  };
  if (!layout.interlaced) return pass_rows(layout.width, layout.height);
  for (const Pass& pass : kPasses) {
    pass_rows(Along(layout.width, pass.left, pass.step_x), Along(layout.height, pass.top, pass.step_y));
  }
}

size_t PixelBytes(const PngLayout& layout) { return SamplesInPixel(layout.colour_type) * layout.depth / 8; }

}  // namespace

uint32_t PngChecksum(Bytes bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

PngBytes PngChunk(const char (&type)[5], Bytes data) {
  PngBytes chunk{std::from_range, BytesOf(std::byteswap(static_cast<uint32_t>(data.size())))};
  chunk.append_range(BytesAt(type, kTypeSize));
  chunk.append_range(data);
  // The checksum covers type and data but not the length, hence the subspan past the first four
  // bytes.
  chunk.append_range(BytesOf(std::byteswap(PngChecksum(Bytes{chunk}.subspan(sizeof(uint32_t))))));
  return chunk;
}

PngBytes PngHeaderChunk(const PngLayout& layout) {
  PngBytes header{std::from_range, BytesOf(std::byteswap(layout.width))};
  header.append_range(BytesOf(std::byteswap(layout.height)));
  header.append_range(std::array{std::byte{layout.depth}, std::byte{layout.colour_type}, std::byte{}, std::byte{},
                                 std::byte{layout.interlaced}});
  return PngChunk("IHDR", header);
}

PngBytes PngDataChunk(Bytes rows) {
  PngBytes compressed(compressBound(rows.size()));
  // Goes in as the room available and comes out as the length written, to which the buffer is then
  // cut.
  uLongf size = compressed.size();
  compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           rows.size());
  compressed.resize(size);
  return PngChunk("IDAT", compressed);
}

PngBytes PngFile(std::initializer_list<PngBytes> chunks) {
  PngBytes file{std::from_range, BytesAt(kSignature.data(), kSignature.size())};
  for (const PngBytes& chunk : chunks) file.append_range(chunk);
  return file;
}

PngBytes RandomPngRows(const PngLayout& layout, PngRowContent content, uint32_t seed) {
  constexpr uint8_t kFilters = 5;
  std::mt19937 random{seed};
  PngBytes rows;
  uint8_t filter = 0;
  ForEachRow(layout, [&](size_t size) {
    const bool filtered = content == PngRowContent::kFiltered;
    rows.push_back(std::byte{filtered ? filter : uint8_t{0}});
    // Runs on from one pass to the next instead of starting again at 0.
    filter = static_cast<uint8_t>((filter + 1) % kFilters);
    for (size_t i = 0; i < size; ++i) {
      const auto noise = static_cast<uint8_t>(random());
      rows.push_back(std::byte{filtered ? noise : static_cast<uint8_t>(noise & 1 ? 0xFF : 0)});
    }
  });
  return rows;
}

PngBytes InterlacePngRows(const PngLayout& layout, Bytes rows) {
  const size_t pixel = PixelBytes(layout);
  const size_t row = 1 + layout.width * pixel;
  PngBytes passes;
  for (const Pass& pass : kPasses) {
    if (Along(layout.width, pass.left, pass.step_x) == 0) continue;
    for (uint32_t y = pass.top; y < layout.height; y += pass.step_y) {
      passes.push_back(std::byte{0});
      for (uint32_t x = pass.left; x < layout.width; x += pass.step_x) {
        // With 3-byte pixels and a width of 8, a source row takes 25 bytes, so the pixel at x 4, y
        // 1 starts at 25 + 1 + 12 = 38.
        passes.append_range(rows.subspan(y * row + 1 + x * pixel, pixel));
      }
    }
  }
  return passes;
}

}  // namespace velk::test
