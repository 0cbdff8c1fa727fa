/*
 * Feeds DecodeImage small BMP and PNG files made in memory. Bmp writes a header, a colour map of
 * two entries and raw rows, and lets a callback alter the header first; Png encodes a single row
 * of colours. Well-formed files must give exact premultiplied pixels and the right opacity, and
 * spoilt ones must be refused, for the most part with kUnsupported.
 */
#include "graphics/decoders/image_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <vector>

#include "graphics/decoders/bmp.h"
#include "support/screenshot.h"

namespace velk::graphics {
namespace {

using File = std::vector<std::byte>;
using testing::ElementsAre;

// Blue is the lowest byte, so the file's bytes 1, 2, 3 become 0x030201 under an alpha of 0xFF.
constexpr Pixel kA = 0xFF030201;
constexpr Pixel kB = 0xFF060504;

// Three pixels by two. The colour map holds kA and kB.
File Bmp(uint16_t depth, std::vector<uint8_t> rows, void (*change)(BmpHeader&) = nullptr) {
  // The fourth byte of an entry is a filler of 9, which must not turn up as alpha.
  const uint8_t colour_map[] = {1, 2, 3, 9, 4, 5, 6, 9};
  BmpHeader header{
      .pixel_offset = sizeof(BmpHeader) + sizeof(colour_map), .width = 3, .height = 2, .bits_per_pixel = depth};
  // Runs after the defaults are set and before the header is copied out, so it can override any
  // field.
  if (change) change(header);
  File file{std::from_range, BytesOf(header)};
  file.append_range(BytesOf(colour_map));
  file.append_range(std::as_bytes(std::span{rows}));
  return file;
}

File Png(std::vector<Colour> colours) {
  return test::EncodePng(Bitmap::Borrow(colours, static_cast<int>(colours.size())), true);
}

TEST(Bmp, ReadsEveryDepthBottomUp) {
  // The bottom row comes first, and rows are padded to four bytes, here with 7s. In the 1-bit file
  // 0b1101'1111 starts with 1, 1, 0, the bottom row kB, kB, kA. The 8-bit file leaves out the
  // padding of its last row, which must not matter.
  const File files[] = {
      Bmp(1, {0b1101'1111, 7, 7, 7, 0b0101'1111, 7, 7, 7}),
      Bmp(4, {0x11, 0x0F, 7, 7, 0x01, 0x0F, 7, 7}),
      Bmp(8, {1, 1, 0, 7, 0, 1, 0}),
      Bmp(24, {4, 5, 6, 4, 5, 6, 1, 2, 3, 7, 7, 7, 1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 7, 7}),
      Bmp(32, {4, 5, 6, 7, 4, 5, 6, 7, 1, 2, 3, 7, 1, 2, 3, 7, 4, 5, 6, 7, 1, 2, 3, 7}),
  };
  for (const File& file : files) {
    const Bitmap bitmap = *DecodeImage(file);
    EXPECT_THAT(bitmap.pixels(), ElementsAre(kA, kB, kA, kB, kB, kA)) << &file - files;
    // Holds for the 32-bit file too, whose fourth bytes are 7 and do not count as alpha.
    EXPECT_TRUE(bitmap.opaque());
  }
}

TEST(Bmp, RefusesWhatItCannotRead) {
  // Two rows of three pixels at 32 bits take exactly 24 bytes, so a third row would need 36.
  const std::vector<uint8_t> rows(24);
  const std::pair<const char*, File> cases[] = {
      {"nothing", {}},
      {"signature", Bmp(8, rows, [](BmpHeader& header) { header.signature = 0; })},
      {"run-length coding", Bmp(8, rows, [](BmpHeader& header) { header.compression = 1; })},
      {"16 bits", Bmp(16, rows)},
      {"no width", Bmp(8, rows, [](BmpHeader& header) { header.width = 0; })},
      {"negative height", Bmp(8, rows, [](BmpHeader& header) { header.height = -2U; })},
      {"more rows than data", Bmp(32, rows, [](BmpHeader& header) { header.height = 3; })},
      {"rows far away", Bmp(8, rows, [](BmpHeader& header) { header.pixel_offset = -1U; })},
      {"a colour beyond the file", Bmp(8, {0, 0, 0, 0, 0, 4, 0, 0})},
  };
  for (const auto& [fault, file] : cases) EXPECT_EQ(DecodeImage(file).status(), Status::kUnsupported) << fault;
}

TEST(Png, PremultipliesAndNoticesOpaquePictures) {
  // At alpha 0x80 the red 0xFF becomes 0x80 and the green 0x40 becomes 0x20; at alpha 0 no colour
  // is left.
  const Bitmap translucent = *DecodeImage(Png({kA, 0x80FF4000, 0x00FFFFFF}));
  EXPECT_THAT(translucent.pixels(), ElementsAre(kA, 0x80802000, kTransparent));
  EXPECT_FALSE(translucent.opaque());
  EXPECT_TRUE(DecodeImage(Png({kA, kB}))->opaque());
}

TEST(Png, RefusesTruncatedFiles) {
  const File file = Png({kA, kB});
  for (size_t size = 0; size < file.size(); ++size) EXPECT_FALSE(DecodeImage(Bytes{file}.first(size))) << size;
}

TEST(Png, RefusesAChunkThatClaimsMoreThanTheFileHolds) {
  // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
  constexpr size_t kSecondChunk = 33;
  File file = Png({kA});
  Ignore(WriteAt(file, kSecondChunk, std::byteswap(0x7000'0000U)), "the offset lies inside the test's own bytes");
  Ignore(WriteAt(file, kSecondChunk + 4, std::array{'p', 'C', 'A', 'L'}),
         "the offset lies inside the test's own bytes");
  EXPECT_EQ(DecodeImage(file).status(), Status::kUnsupported);
}

TEST(Png, RefusesASizeThatTheDataCannotFill) {
  constexpr size_t kHeaderChunk = 12;
  constexpr size_t kHeaderChunkSize = 17;
  File file = Png({kA});
  Ignore(WriteAt(file, kHeaderChunk + 4, std::array{std::byteswap(30000U), std::byteswap(30000U)}),
         "the offset lies inside the test's own bytes");
  // The checksum covers the type and the 13 bytes of data. It is made to fit the new size, so that
  // the refusal comes from the size and not from a damaged chunk.
  const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<Bytef*>(&file[kHeaderChunk]), kHeaderChunkSize));
  Ignore(WriteAt(file, kHeaderChunk + kHeaderChunkSize, std::byteswap(crc)),
         "the offset lies inside the test's own bytes");
  EXPECT_EQ(DecodeImage(file).status(), Status::kUnsupported);
}

}  // namespace
}  // namespace velk::graphics
