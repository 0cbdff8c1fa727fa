/*
 * Both public comparisons end in Compare, which checks the size, then the colours, and writes
 * files only when something differs. The failure message is put together from the paths that Keep
 * returns, so building the message is also what saves the pictures. References are read with the
 * graphics library's DecodePng, while pictures are written with libpng.
 */
#include "support/screenshot.h"

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "graphics/decoders/png.h"
#include "support/files.h"

namespace velk::test {
namespace {

using graphics::Bitmap;
using graphics::Pixel;

constexpr Pixel kDifferenceMark = 0xFFFF00FF;
constexpr uint8_t kDimming = 64;

// The exclusive or leaves the bits that differ, and the mask drops those of alpha: 0xFF102030 and
// 0x00102030 look alike.
bool LookAlike(Pixel a, Pixel b) { return ((a ^ b) & ~graphics::kAlphaMask) == 0; }

std::string Keep(const Bitmap& picture, std::string_view name, std::string_view suffix = "") {
  const std::string path = BuildPath("screenshots/").append(name).append(suffix).append(".png");
  WriteFile(path, EncodePng(picture));
  return path;
}

// The size comes first because pixels are compared as one flat run: 2 x 3 and 3 x 2 have equally
// many, and the map below needs a partner for each.
testing::AssertionResult Compare(const Bitmap& actual, const Bitmap& expected, std::string_view name) {
  if (actual.bounds() != expected.bounds()) {
    return testing::AssertionFailure() << Keep(actual, name) << " is not " << expected.width() << " x "
                                       << expected.height();
  }
  if (std::ranges::equal(actual.pixels(), expected.pixels(), LookAlike)) return testing::AssertionSuccess();

  Bitmap map = *Bitmap::Create(actual.width(), actual.height());
  std::ranges::transform(actual.pixels(), expected.pixels(), map.pixels().begin(), [](Pixel a, Pixel b) {
    return LookAlike(a, b) ? graphics::Fade(a, kDimming) : kDifferenceMark;
  });
  return testing::AssertionFailure() << std::ranges::count(map.pixels(), kDifferenceMark) << " pixels of "
                                     << Keep(actual, name) << " differ from " << Keep(expected, name, ".expected")
                                     << ": see " << Keep(map, name, ".differences");
}

}  // namespace

testing::AssertionResult MatchesScreenshot(const Bitmap& actual, std::string_view name) {
  const std::string reference = SourcePath("tests/screenshots/").append(name).append(".png");
  if (!std::filesystem::exists(reference)) {
    return testing::AssertionFailure() << reference << " is missing; the picture is " << Keep(actual, name);
  }
  // A reference that does not decode is compared as a default Bitmap, so it has no message of its
  // own.
  return Compare(actual, graphics::DecodePng(ReadFile(reference)).value_or({}), name);
}

// Must be called while a test runs, since there is no current test otherwise. Two failures within
// one test share the same file names.
testing::AssertionResult SamePicture(const Bitmap& actual, const Bitmap& expected) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return Compare(actual, expected, std::string{test.test_suite_name()} + "." + test.name());
}

// The pixels must make up whole rows, and the width must not be 0: 12 pixels at width 4 give a
// height of 3.
Bitmap PictureOf(std::span<const efi::BltPixel> pixels, size_t width) {
  Bitmap picture = *Bitmap::Create(static_cast<int>(width), static_cast<int>(pixels.size() / width));
  CopyBytes(std::as_writable_bytes(picture.pixels()), std::as_bytes(pixels));
  return picture;
}

std::vector<std::byte> EncodePng(const Bitmap& picture, bool with_alpha) {
  std::vector<Pixel> colours{std::from_range, picture.pixels()};
  // Works on a copy, so that the caller's picture keeps its alpha.
  for (Pixel& colour : colours) colour |= with_alpha ? 0 : graphics::kAlphaMask;
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(picture.width()),
                  .height = static_cast<png_uint_32>(picture.height()),
                  .format = PNG_FORMAT_BGRA};
  // An upper bound for the encoded size, which libpng replaces with the real one. If writing
  // fails, the result is empty.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::byte> file(size);
  const bool written = png_image_write_to_memory(&image, file.data(), &size, 0, colours.data(), 0, nullptr) != 0;
  file.resize(written ? size : 0);
  return file;
}

}  // namespace velk::test
