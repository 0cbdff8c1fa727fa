/*
 * Draws single characters into small bitmaps and compares the pixels to tell which font supplied a
 * glyph. A typeface loaded from disk can lend glyphs for as long as a reference to it is held, so
 * the order in which the tests load, draw and drop it decides what they see.
 */
#include "graphics/typeface.h"

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "graphics/raster/canvas.h"
#include "resources/builtin_font.h"
#include "support/files.h"
#include "support/screenshot.h"

namespace velk::graphics {
namespace {

constexpr int kSize = 20;
constexpr char kLatinFont[] = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

RefPtr<Typeface> LoadLatin() { return *Typeface::Load(*Buffer::CopyOf(test::ReadFile(kLatinFont))); }

Bitmap Drawn(char32_t character, RefPtr<Typeface> typeface = nullptr) {
  Bitmap bitmap = *Bitmap::Create(32, 32);
  Canvas{bitmap}.DrawCharacter(character, {4, 24},
                               {.colour = kWhite, .typeface = std::move(typeface), .text_size = kSize});
  return bitmap;
}

bool IsBlank(const Bitmap& bitmap) { return AllZero(std::as_bytes(bitmap.pixels())); }

TEST(Typeface, MeasuresInWholePixels) {
  const RefPtr<Typeface> latin = LoadLatin();
  EXPECT_NEAR(latin->Ascent(kSize), -18.55, 0.01);
  // The advance is fixed point, so 18 shifted left also demands that the fraction bits are zero.
  EXPECT_EQ(latin->Measure(U'W', kSize).advance, 18 << kAdvanceFractionBits);
  EXPECT_EQ(latin->Measure(U'W', 0).advance, 0);
}

TEST(Typeface, BorrowsMissingGlyphsFromTheBuiltInFont) {
  constexpr char32_t kArrow = U'←';
  EXPECT_FALSE(IsBlank(Drawn(kArrow)));
  EXPECT_TRUE(test::SamePicture(Drawn(kArrow, LoadLatin()), Drawn(kArrow)));
}

// Chinese, Japanese and Korean come from the volume's universal font.
TEST(Typeface, BuiltInFontLeavesTheWideScriptsOut) {
  for (const char32_t character : {U'あ', U'設', U'한', U'：'})
    EXPECT_TRUE(IsBlank(Drawn(character))) << static_cast<uint32_t>(character);
}

TEST(Typeface, BorrowsFromAnotherTypefaceOnlyWhileThatLives) {
  constexpr char32_t kXi = U'ξ';
  // This has to run before the load below, after which the glyph can be borrowed.
  EXPECT_TRUE(IsBlank(Drawn(kXi)));
  RefPtr<Typeface> latin = LoadLatin();
  const Bitmap borrowed = Drawn(kXi);
  EXPECT_FALSE(IsBlank(borrowed));
  // With the caches emptied, the next drawing has to fetch the borrowed glyph afresh.
  Typeface::PurgeGlyphCaches();
  EXPECT_TRUE(test::SamePicture(Drawn(kXi), borrowed));

  latin = nullptr;
  EXPECT_TRUE(IsBlank(Drawn(kXi)));
  // A character that no typeface supplies still advances, by the width of a space.
  EXPECT_EQ(Typeface::Default().Measure(kXi, kSize).advance, Typeface::Default().Measure(U' ', kSize).advance);
}

TEST(Typeface, InflatesTheBuiltInFontWholeOnceAndKeepsIt) {
  constexpr uint32_t kTrueTypeVersion = 0x00010000;
  const Bytes font = BuiltInFontFile();
  ASSERT_EQ(font.size(), fonts::kBuiltInSize);
  EXPECT_EQ(ByteReader{font}.ReadBigEndian<uint32_t>().value_or(0), kTrueTypeVersion);
  // Equal pointers show that the second call returned the same storage and did not inflate again.
  EXPECT_EQ(BuiltInFontFile().data(), font.data());
  EXPECT_TRUE(Typeface::Load(*Buffer::CopyOf(font)));
}

TEST(Typeface, RefusesWhatIsNoFont) {
  EXPECT_EQ(Typeface::Load({}).status(), Status::kUnsupported);
  // The first 200 bytes start like a real font, so a valid version number alone must not be
  // enough.
  EXPECT_EQ(Typeface::Load(*Buffer::CopyOf(BuiltInFontFile().first(200))).status(), Status::kUnsupported);
}

}  // namespace
}  // namespace velk::graphics
