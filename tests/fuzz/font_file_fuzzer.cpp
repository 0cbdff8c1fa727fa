// Opens arbitrary font files, or the built-in one with bytes overwritten, and renders characters from them. A glyph's
// coverage fills its bounds and its advance is a whole number of pixels; rendering again gives the same glyph.
#include <algorithm>
#include <vector>

#include "fuzz/fuzzing.h"
#include "graphics/raster/font_file.h"
#include "graphics/transform.h"
#include "graphics/typeface.h"

namespace velk {
namespace {

// With bit 0 of the first byte the rest are pieces of the built-in font, each after the offset that it is written at.
constexpr uint8_t kPatchesBuiltInFont = 1;
constexpr int kLargestSize = 64;
constexpr int32_t kWholePixel = 1 << graphics::kAdvanceFractionBits;
constexpr size_t kCharacters = 4;

std::vector<std::byte> FontOf(fuzz::Input& input) {
  const uint8_t choice = input.Byte();
  if (!(choice & kPatchesBuiltInFont)) return {std::from_range, input.rest()};
  std::vector<std::byte> font{std::from_range, graphics::BuiltInFontFile()};
  for (uint8_t patches = choice >> 1 & 7; patches > 0; --patches) {
    const size_t offset = input.Value<uint32_t>() % font.size();
    const Bytes piece = input.Piece();
    std::ranges::copy(piece.first(std::min(piece.size(), font.size() - offset)), font.begin() + offset);
  }
  return font;
}

bool SameGlyph(const graphics::Glyph& left, const graphics::Glyph& right) {
  return left.metrics.advance == right.metrics.advance && left.coverage.bounds() == right.coverage.bounds() &&
         std::ranges::equal(left.coverage.values(), right.coverage.values());
}

void CheckGlyph(graphics::FontFile& font, char32_t character, int size) {
  const graphics::Glyph* glyph = font.Find(character, size);
  if (!glyph) return;
  const graphics::IntRect bounds = glyph->coverage.bounds();
  const auto area = static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height());
  fuzz::Require(bounds.IsEmpty() || glyph->coverage.values().size() == area);
  fuzz::Require(glyph->metrics.advance % kWholePixel == 0);
  // Rendering leaves the cache, and so the glyph found, alone.
  const auto rendered = font.Render(character, size, {});
  fuzz::Require(rendered && SameGlyph(*rendered, *glyph));
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  fuzz::Input input{BytesAt(data, size)};
  const std::vector<std::byte> file = FontOf(input);
  graphics::FontFile font{Bytes{file}};
  if (!font.IsOpen()) return 0;
  const int font_size = input.Byte() % kLargestSize + 1;
  static_cast<void>(font.Ascent(font_size));
  for (size_t i = 0; i < kCharacters; ++i) CheckGlyph(font, input.Value<char16_t>(), font_size);
  return 0;
}
