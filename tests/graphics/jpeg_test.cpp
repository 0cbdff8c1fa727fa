// The files come from libjpeg's cjpeg, and its djpeg gives the pictures to compare with.
#include "graphics/decoders/jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/decoders/bmp.h"
#include "graphics/decoders/image_decoder.h"
#include "support/files.h"
#include "support/screenshot.h"

namespace velk::graphics {
namespace {

using File = std::vector<std::byte>;

// Two bytes of marker and two of length.
constexpr size_t kSegmentHeaderSize = 4;

File Convert(const std::string& command, Bytes input) {
  // The files bear the name of the running test, so tests do not overwrite each other's; a later
  // call in the same test replaces them.
  const std::string path = test::BuildPath("jpeg/") + testing::UnitTest::GetInstance()->current_test_info()->name();
  test::WriteFile(path + ".in", input);
  EXPECT_EQ(std::system((command + " -outfile '" + path + ".out' '" + path + ".in'").c_str()), 0);
  return test::ReadFile(path + ".out");
}

// Waves of colour with a hard edge through them.
File Encode(const std::string& options, int width = 100, int height = 50) {
  // A binary PPM: this header, then three bytes for each pixel.
  std::string picture = "P6 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The wave runs from 1 to 255. It goes through int because converting a floating-point value
      // above 127 straight to a signed char is undefined.
      picture += {static_cast<char>(static_cast<int>(128 + 127 * std::sin(x / 7.0))),
                  static_cast<char>(y * 255 / height), static_cast<char>(x > 2 * y ? 230 : 20)};
    }
  }
  return Convert("cjpeg " + options, std::as_bytes(std::span{picture}));
}

// Both results are dereferenced unchecked, so the file must be one whose markers ParseJpegMarkers
// accepts.
DecodedJpeg Decode(Bytes file) { return *DecodeJpegScan(*ParseJpegMarkers(file)); }

// Gives the offset of the marker's 0xFF byte from the start of the file, whatever the search
// starts from, and the file's size if the marker is not found.
size_t Find(const File& file, uint8_t marker, size_t from = 0) {
  const std::byte wanted[] = {std::byte{0xFF}, std::byte{marker}};
  return static_cast<size_t>(std::ranges::search(Bytes{file}.subspan(from), wanted).data() - file.data());
}

size_t SegmentEnd(const File& file, size_t start) {
  // The stored length is big-endian and counts its own two bytes but not the marker, hence the 2
  // added here.
  return start + 2 + std::byteswap(*ReadAt<uint16_t>(file, start + 2));
}

// The offset counts from the marker's 0xFF byte: 1 is the marker's code, 2 the length and 4 the
// first byte of content.
File Patched(File file, uint8_t marker, size_t offset, std::initializer_list<uint8_t> values) {
  CopyBytes(MutableBytes{file}.subspan(Find(file, marker) + offset), std::as_bytes(std::span{values}));
  return file;
}

File WithSegmentRepeated(File file, uint8_t marker) {
  const size_t start = Find(file, marker);
  // The segment is copied out first, since a vector cannot take in a range of its own elements.
  file.insert_range(file.begin() + start, File{file.begin() + start, file.begin() + SegmentEnd(file, start)});
  return file;
}

// Joins the neighbouring segments of one kind.
File Merged(File file, uint8_t marker) {
  const size_t start = Find(file, marker);
  for (size_t next; file[(next = SegmentEnd(file, start)) + 1] == std::byte{marker};) {
    // Must be worked out before the erase, which removes the header that SegmentEnd reads. With
    // two segments of 69 bytes from offset 0, the second ends at 138, and 138 - 4 - 0 - 2 gives
    // 132: the length field and twice 65 bytes of table.
    const auto length = static_cast<uint16_t>(SegmentEnd(file, next) - kSegmentHeaderSize - start - 2);
    file.erase(file.begin() + next, file.begin() + next + kSegmentHeaderSize);
    Ignore(WriteAt(file, start + 2, std::byteswap(length)), "the offset lies inside the test's own bytes");
  }
  return file;
}

TEST(Jpeg, AgreesWithLibjpeg) {
  const struct {
    const char* options;
    int width, height;
  } cases[] = {{"-sample 1x1", 100, 50},
               {"-sample 2x2", 100, 50},
               {"-sample 2x2", 17, 9},
               {"-sample 1x1 -quality 100 -optimize", 64, 64},
               {"-sample 2x2 -restart 4B", 99, 70},
               {"-sample 1x1 -restart 1 -quality 30", 41, 90}};
  for (const auto [options, width, height] : cases) {
    const File file = Encode(options, width, height);
    // With -nosmooth djpeg repeats the subsampled colour instead of interpolating it, so that the
    // two results can be compared closely.
    const Bitmap expected = *DecodeBmp(Convert("djpeg -bmp -nosmooth", file));
    const DecodedJpeg decoded = Decode(file);
    ASSERT_TRUE(decoded.complete) << options;
    ASSERT_EQ(decoded.bitmap.bounds(), expected.bounds()) << options;

    const Bytes ours = std::as_bytes(decoded.bitmap.pixels());
    const Bytes theirs = std::as_bytes(expected.pixels());
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      const int error = std::abs(static_cast<int>(ours[i]) - static_cast<int>(theirs[i]));
      worst = std::max(worst, error);
      total += error;
    }
    EXPECT_LE(worst, 20) << options;
    // The total takes in all four bytes of a pixel but is divided by its three colours, so a
    // difference in alpha would count against the mean as well.
    EXPECT_LE(total / (3.0 * width * height), 2) << options;
  }
}

TEST(Jpeg, TablesMayShareASegment) {
  const File separate = Encode("");
  const File merged = Merged(Merged(separate, 0xDB), 0xC4);
  // Two quantisation segments become one and four Huffman segments become one, which saves 1 + 3
  // headers.
  ASSERT_EQ(merged.size(), separate.size() - 4 * kSegmentHeaderSize);
  EXPECT_TRUE(test::SamePicture(Decode(merged).bitmap, Decode(separate).bitmap));
}

TEST(Jpeg, RefusesWhatItCannotDecode) {
  const File good = Encode("");
  // At offset 4 of a table segment the high half of the byte is the precision or class and the low
  // half the id. From offset 5 a Huffman table counts its codes by length, and the frame header
  // holds height and width. 0x7FF1 is 32753, which blocks of 16 pad to 32768.
  const std::pair<const char*, File> cases[] = {
      {"progressive", Encode("-progressive")},
      {"4:2:2", Encode("-sample 2x1")},
      {"gray", Encode("-grayscale")},
      {"16-bit quantisation", Patched(good, 0xDB, 4, {0x10})},
      {"a Huffman table of another id", Patched(good, 0xC4, 4, {0x02})},
      {"more than 256 codes", Patched(good, 0xC4, 5, {255, 255})},
      {"a table longer than its segment", Patched(good, 0xC4, 5, {9})},
      {"a third quantisation table", WithSegmentRepeated(good, 0xDB)},
      {"a fifth Huffman table", WithSegmentRepeated(good, 0xC4)},
      {"no height", Patched(good, 0xC0, 5, {0, 0})},
      {"too many pixels once padded", Patched(good, 0xC0, 5, {0x7F, 0xF1, 0x7F, 0xF1})},
      {"a segment of length 1", Patched(good, 0xE0, 2, {0, 1})},
      {"a line count segment", Patched(good, 0xE0, 1, {0xDC})},
  };
  for (const auto& [fault, file] : cases) EXPECT_EQ(ParseJpegMarkers(file).status(), Status::kUnsupported) << fault;
  // Every cut before the end of the scan header leaves the markers incomplete.
  for (size_t size = 0; size < SegmentEnd(good, Find(good, 0xDA)); ++size) {
    EXPECT_EQ(ParseJpegMarkers(Bytes{good}.first(size)).status(), Status::kUnsupported) << size;
  }
}

TEST(Jpeg, StopsWhereTheDataEndsOrIsDamaged) {
  const File good = Encode("-sample 1x1");
  // Halfway through the scan, so that the top of the picture is still decoded.
  const size_t middle = (Find(good, 0xDA) + good.size()) / 2;
  const File truncated{good.begin(), good.begin() + middle};
  File unknown_code = good;
  // 0xFF followed by 0 stands for a data byte of 0xFF, so this is a run of 64 one bits, and JPEG
  // keeps the code of all ones unused.
  for (size_t i = 0; i < 16; ++i) unknown_code[middle + i] = i % 2 == 0 ? std::byte{0xFF} : std::byte{0};

  for (const File& file : {truncated, unknown_code}) {
    const DecodedJpeg decoded = Decode(file);
    EXPECT_FALSE(decoded.complete);
    EXPECT_EQ(decoded.bitmap.At(0, 0), Decode(good).bitmap.At(0, 0));
    // The decoding never got as far as the last pixel, which is left black. DecodeImage refuses
    // such a partial picture, while DecodeJpegScan hands it over marked as incomplete.
    EXPECT_EQ(decoded.bitmap.At(99, 49), kBlack);
    EXPECT_FALSE(DecodeImage(file));
  }
}

TEST(Jpeg, GraphicalSetupTakesOnlyPlainJfif) {
  const File good = Encode("");
  EXPECT_TRUE(test::SamePicture(*DecodeImage(good), Decode(good).bitmap));
  const File comment_for_jfif = Patched(good, 0xE0, 1, {0xFE});
  const File larger_than_its_data = Patched(good, 0xC0, 5, {0x70, 0, 0x70, 0});
  // The markers of all three parse, so the refusal comes from the stricter rules that DecodeImage
  // adds.
  for (const File& file : {comment_for_jfif, Encode("-restart 1"), larger_than_its_data}) {
    EXPECT_TRUE(ParseJpegMarkers(file));
    EXPECT_EQ(DecodeImage(file).status(), Status::kUnsupported);
  }
}

TEST(Jpeg, ConvertsAndClampsColours) {
  EXPECT_EQ(YCbCrToBgr(255, 0, 0), 0xFFFFFFU);
  // The two colour differences are centred on 0. Red is 100 + 1.402 * 30, about 142; green 100 +
  // 0.344 * 20 - 0.714 * 30, about 85; blue 100 - 1.772 * 20, about 64.
  EXPECT_EQ(YCbCrToBgr(100, -20, 30), Argb(0, 142, 85, 64));
  EXPECT_EQ(YCbCrToBgr(128, -32768, 32767), Argb(0, 255, 0, 0));
}

}  // namespace
}  // namespace velk::graphics
