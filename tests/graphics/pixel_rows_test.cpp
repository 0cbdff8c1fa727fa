/*
 * Compares FillRow, pixel by pixel, with the plain arithmetic of Premultiply and Fade, over rows
 * that start clear and rows that hold a translucent pixel.
 */
#include "graphics/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk::graphics {
namespace {

// Every coverage appears at every place of a group of four, in rows that end with each length of group.
TEST(PixelRows, FillsCoverageExactlyAtEveryValueAndRowLength) {
  constexpr Pixel kBelow = 0xC0807060;
  std::vector<uint8_t> coverage(1024);
  // Gives 0, 1, 2, 3, 5, 6, 7, 8, 10 and so on, skipping one value in five. The skipped ones shift
  // with each wrap at 256, so 1024 entries hold every value four times, once at each place.
  for (size_t index = 0; index < coverage.size(); ++index) coverage[index] = static_cast<uint8_t>(index * 5 / 4);
  for (const Colour colour : {kWhite, 0xFF0000FFU, 0xFF1CECFEU, 0x80FFFFFFU}) {
    const Pixel pixel = Premultiply(colour);
    for (const size_t length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1021, 1024}) {
      for (const bool clear : {true, false}) {
        std::vector<Pixel> row(length, clear ? kTransparent : kBelow);
        FillRow(row, pixel, std::span{coverage}.last(length), clear);
        for (size_t x = 0; x < length; ++x) {
          const Pixel faded = Fade(pixel, coverage[coverage.size() - length + x]);
          const Pixel expected = clear ? faded : faded + Fade(kBelow, kOpaque - AlphaOf(faded));
          ASSERT_EQ(row[x], expected) << std::hex << colour << std::dec << " at " << x << " of " << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velk::graphics
