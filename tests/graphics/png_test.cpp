/*
 * Holds DecodePng against libpng, on the pictures of the build and on files put together chunk by
 * chunk, and then on faults that must be passed over or refused. DecodesAsLibpng is the judge for
 * most tests; it is also content when both decoders refuse, so tests that need a picture ask
 * DecodePng separately. FileOf derives rows, palette and transparency from one layout, and the
 * tests on faults build their files from the same kinds of chunk.
 */
#include "graphics/decoders/png.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>

#include "base/byte_reader.h"
#include "board/picture_package.h"
#include "support/files.h"
#include "support/libpng_decoder.h"
#include "support/png_builder.h"

namespace velk::graphics {
namespace {

using test::PngBytes;
using test::PngChunk;
using test::PngDataChunk;
using test::PngFile;
using test::PngHeaderChunk;
using test::PngLayout;
using test::PngRowContent;
using test::RandomPngRows;

// The colour type as the PNG header stores it, a sum of 1 for a palette, 2 for colour and 4 for
// alpha.
constexpr uint8_t kGrey = 0;
constexpr uint8_t kRgb = 2;
constexpr uint8_t kPalette = 3;
constexpr uint8_t kGreyAlpha = 4;
constexpr uint8_t kRgba = 6;
constexpr uint8_t kWideDepth = 16;

// Both decoders give the same pixels, alpha included, and the same opacity, or both refuse.
testing::AssertionResult DecodesAsLibpng(Bytes file) {
  const Result<Bitmap> ours = DecodePng(file);
  const test::LibpngDecoding theirs = test::DecodeWithLibpng(file);
  if (!ours || !theirs.bitmap) {
    // At least one decoder refused; it counts as agreement if the other did too.
    if (bool(ours) == theirs.bitmap.has_value()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (ours ? "libpng refuses it" : "only libpng decodes it");
  }
  if (ours->bounds() != theirs.bitmap->bounds()) return testing::AssertionFailure() << "the sizes differ";
  // The bounds are equal by now, so both iterators reach their ends together, and *libpng is valid
  // whenever mine is not at its end.
  const auto [mine, libpng] = std::ranges::mismatch(ours->pixels(), theirs.bitmap->pixels());
  if (mine != ours->pixels().end()) {
    return testing::AssertionFailure() << "pixel " << mine - ours->pixels().begin() << " is " << std::hex << *mine
                                       << ", not " << *libpng;
  }
  if (ours->opaque() != theirs.bitmap->opaque()) return testing::AssertionFailure() << "the opacity differs";
  return testing::AssertionSuccess();
}

// A firmware file is a picture, a package of pictures, or neither.
std::vector<Bytes> PicturesIn(Bytes file) {
  // A file without the package signature, or too short for its header, comes back whole as the one
  // picture. The results are views, so the file's bytes must outlive them.
  ByteReader reader{file};
  const auto header = reader.Read<board::PicturePackageHeader>();
  if (!header || header->signature != board::PicturePackageHeader::kSignature) return {file};
  std::vector<Bytes> pictures;
  for (uint32_t i = 0; i < header->count; ++i) {
    // The entries follow the header one after another, while their offsets count from the start of
    // the file.
    const auto entry = *reader.Read<board::PicturePackageEntry>();
    pictures.push_back(*Slice(file, entry.offset, entry.size));
  }
  return pictures;
}

TEST(Png, DecodesEveryPictureWeShipAsLibpngDid) {
  // Keeps the test from passing when the folder holds few pictures or none.
  constexpr size_t kFewestPictures = 20;
  size_t pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator{test::BuildPath("generated/resources/files")}) {
    const std::vector<std::byte> file = test::ReadFile(entry.path());
    for (const Bytes picture : PicturesIn(file)) {
      // Files that are no PNG, and other kinds of picture in a package, do not count.
      if (!HasPngSignature(picture)) continue;
      // Asked separately because DecodesAsLibpng would also accept a refusal by both.
      EXPECT_TRUE(DecodePng(picture)) << entry.path();
      EXPECT_TRUE(DecodesAsLibpng(picture)) << entry.path();
      ++pictures;
    }
  }
  EXPECT_GE(pictures, kFewestPictures);
}

PngBytes PaletteChunk(size_t entries) {
  PngBytes colours;
  // Steps of 37 go through all 256 byte values before one repeats, and entries start three steps
  // apart, so even 256 entries start with different bytes and a wrong index shows as a wrong
  // colour. The first entry is 11, 48, 85.
  for (size_t i = 0; i < entries * 3; ++i) colours.push_back(std::byte(i * 37 + 11));
  return PngChunk("PLTE", colours);
}

// Half of the entries lose some of their alpha; grey and colour pictures lose the pixels whose samples are all ones.
PngBytes TransparencyChunk(const PngLayout& layout) {
  PngBytes data;
  if (layout.colour_type == kPalette) {
    // At depth 2 the palette has four entries, and the first two get the alphas 0 and 91. The
    // chunk may be shorter than the palette; the entries it leaves out stay opaque.
    for (size_t i = 0; i < (1U << layout.depth) / 2; ++i) data.push_back(std::byte(i * 91));
  } else {
    // The samples take two big-endian bytes at any depth: all ones at depth 4 is 15, stored as
    // 0x00 0x0F. Grey needs one sample and colour three.
    const auto ones = static_cast<uint16_t>((1U << layout.depth) - 1);
    const size_t samples = layout.colour_type == kGrey ? 1 : 3;
    for (size_t i = 0; i < samples; ++i) data.append_range(BytesOf(std::byteswap(ones)));
  }
  return PngChunk("tRNS", data);
}

PngBytes FileOf(const PngLayout& layout, PngRowContent content, bool transparency) {
  const PngBytes rows = RandomPngRows(layout, content, layout.width * 131 + layout.depth);
  const PngBytes palette = layout.colour_type == kPalette ? PaletteChunk(1U << layout.depth) : PngBytes{};
  const PngBytes clear = transparency ? TransparencyChunk(layout) : PngBytes{};
  // The palette has to come before the transparency that refers to it. Chunks that the picture
  // does not need are passed as empty bytes.
  return PngFile({PngHeaderChunk(layout), palette, clear, PngDataChunk(rows), PngChunk("IEND", {})});
}

TEST(Png, DecodesEveryColourTypeDepthAndFilterAsLibpngDoes) {
  const std::pair<uint8_t, std::vector<uint8_t>> kinds[] = {
      {kGrey, {1, 2, 4, 8, 16}}, {kRgb, {8, 16}}, {kPalette, {1, 2, 4, 8}}, {kGreyAlpha, {8, 16}}, {kRgba, {8, 16}},
  };
  // Every pass of an interlaced picture is empty in one of these sizes and short in another.
  const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {3, 2}, {13, 11}, {33, 9}};
  for (const auto& [colour_type, depths] : kinds) {
    for (const uint8_t depth : depths) {
      for (const auto [width, height] : sizes) {
        for (const bool interlaced : {false, true}) {
          if (interlaced && depth == kWideDepth) continue;  // See below.
          const PngLayout layout{width, height, depth, colour_type, interlaced};
          const std::string name = std::to_string(colour_type) + "/" + std::to_string(depth) + " " +
                                   std::to_string(width) + "x" + std::to_string(height) + (interlaced ? " i" : "");
          EXPECT_TRUE(DecodesAsLibpng(FileOf(layout, PngRowContent::kFiltered, false))) << name;
          // These types carry alpha in each pixel, and PNG allows them no tRNS chunk.
          if (colour_type == kGreyAlpha || colour_type == kRgba) continue;
          const PngBytes clear = FileOf(layout, PngRowContent::kPlain, true);
          // Makes sure that the transparency was really decoded, and not refused by both decoders.
          EXPECT_TRUE(DecodePng(clear)) << name;
          EXPECT_TRUE(DecodesAsLibpng(clear)) << name << " with tRNS";
        }
      }
    }
  }
}

// libpng's own reading of these differs from both the file and other readers, so this compares with the picture
// stored without interlacing.
TEST(Png, PlacesThePixelsOfEveryPassWhereTheyBelong) {
  const std::pair<uint8_t, uint8_t> kinds[] = {{kGrey, 16}, {kRgb, 8}, {kRgb, 16}, {kGreyAlpha, 16}, {kRgba, 16}};
  for (const auto [colour_type, depth] : kinds) {
    const PngLayout plain{.width = 13, .height = 11, .depth = depth, .colour_type = colour_type};
    PngLayout interlaced = plain;
    interlaced.interlaced = true;
    // Both files hold these same rows, once as they are and once rearranged into passes, so their
    // pictures must be equal.
    const PngBytes rows = RandomPngRows(plain, PngRowContent::kPlain, colour_type);
    const PngBytes end = PngChunk("IEND", {});
    const Result<Bitmap> expected = DecodePng(PngFile({PngHeaderChunk(plain), PngDataChunk(rows), end}));
    const Result<Bitmap> decoded =
        DecodePng(PngFile({PngHeaderChunk(interlaced), PngDataChunk(InterlacePngRows(plain, rows)), end}));
    ASSERT_TRUE(expected && decoded) << int{colour_type};
    EXPECT_TRUE(std::ranges::equal(expected->pixels(), decoded->pixels())) << int{colour_type};
  }
}

TEST(Png, ReadsDataSplitOverManyChunksAndPassesOverDamagedAncillaryChunks) {
  const PngLayout layout{.width = 9, .height = 5};
  const PngBytes whole = FileOf(layout, PngRowContent::kFiltered, false);
  // Takes the same arguments that FileOf passes on for this layout. The comparison at the end
  // needs both files to hold the same rows, so the two calls must change together.
  const PngBytes rows = RandomPngRows(layout, PngRowContent::kFiltered, layout.width * 131 + layout.depth);
  PngBytes data = PngDataChunk(rows);
  // Strips the chunk's length and type, 8 bytes, in front and its checksum, 4 bytes, behind, which
  // leaves the compressed stream.
  const Bytes compressed = Bytes{data}.subspan(8, data.size() - 12);
  PngBytes damaged = PngChunk("tEXt", BytesOf(std::array{'a', '\0', 'b'}));
  // The last byte of a chunk belongs to its checksum, so one flipped bit damages the chunk without
  // touching its data.
  damaged.back() ^= std::byte{1};
  // The first cut falls five bytes into the compressed stream, and an empty chunk follows, so the
  // decoder has to carry its state from chunk to chunk.
  const PngBytes split = PngFile({PngHeaderChunk(layout), damaged, PngChunk("IDAT", compressed.first(5)),
                                  PngChunk("IDAT", {}), PngChunk("IDAT", compressed.subspan(5)), PngChunk("IEND", {})});
  const Result<Bitmap> expected = DecodePng(whole);
  const Result<Bitmap> decoded = DecodePng(split);
  ASSERT_TRUE(expected && decoded);
  EXPECT_TRUE(std::ranges::equal(expected->pixels(), decoded->pixels()));
}

// A sample as tRNS stores it, high byte first.
PngBytes Sample(uint16_t value) { return {std::byte(value >> 8), std::byte(value & 0xFF)}; }

TEST(Png, PassesOverFaultsAsLibpngDoes) {
  const PngLayout grey{.width = 8, .height = 2, .depth = 4, .colour_type = kGrey};
  const PngLayout palette{.width = 8, .height = 2, .depth = 2, .colour_type = kPalette};
  const PngBytes header = PngHeaderChunk(grey);
  const PngBytes data = PngDataChunk(RandomPngRows(grey, PngRowContent::kFiltered, 3));
  const PngBytes end = PngChunk("IEND", {});
  const PngBytes text = PngChunk("tEXt", BytesOf(std::array{'a', '\0', 'b'}));
  PngBytes damaged_end = end;
  damaged_end.back() ^= std::byte{1};
  const PngBytes colours = PaletteChunk(4);
  const PngBytes indices = PngDataChunk(RandomPngRows(palette, PngRowContent::kFiltered, 3));

  // Against a depth of 4 bits the sample 0x13 is too large, as 15 is the limit. The palette
  // picture has 2 bits and four colours, so five bytes of tRNS are one too many.
  const std::pair<const char*, PngBytes> cases[] = {
      {"a transparent sample beyond the depth", PngFile({header, PngChunk("tRNS", Sample(0x13)), data, end})},
      {"a transparent sample of the wrong size", PngFile({header, PngChunk("tRNS", PngBytes(3)), data, end})},
      {"two tRNS chunks", PngFile({header, PngChunk("tRNS", Sample(1)), PngChunk("tRNS", Sample(2)), data, end})},
      {"a palette in a grey picture", PngFile({header, colours, data, end})},
      {"a damaged IEND", PngFile({header, data, damaged_end})},
      {"chunks after the data", PngFile({header, data, text, PngChunk("IDAT", {}), colours, end})},
      {"tRNS before the palette",
       PngFile({PngHeaderChunk(palette), PngChunk("tRNS", PngBytes(2)), colours, indices, end})},
      {"tRNS longer than the palette",
       PngFile({PngHeaderChunk(palette), colours, PngChunk("tRNS", PngBytes(5)), indices, end})},
  };
  for (const auto& [fault, file] : cases) {
    // Both checks are needed: the picture has to come out in spite of the fault, and it has to be
    // the one libpng gives.
    EXPECT_TRUE(DecodePng(file)) << fault;
    EXPECT_TRUE(DecodesAsLibpng(file)) << fault;
  }
}

TEST(Png, RefusesFilesThatBreakTheFormat) {
  const PngLayout layout{.width = 4, .height = 3};
  const PngBytes header = PngHeaderChunk(layout);
  const PngBytes rows = RandomPngRows(layout, PngRowContent::kFiltered, 1);
  const PngBytes data = PngDataChunk(rows);
  const PngBytes end = PngChunk("IEND", {});
  PngBytes bad_checksum = data;
  bad_checksum.back() ^= std::byte{1};
  PngBytes longer_rows = rows;
  // One byte more than the rows need, though the compressed stream and the chunk's checksum are
  // sound.
  longer_rows.push_back(std::byte{});
  PngBytes bad_filter = rows;
  // The first byte of a row names its filter, and the format defines 0 to 4.
  bad_filter[0] = std::byte{5};
  const PngLayout palette{.width = 2, .depth = 8, .colour_type = kPalette};
  // Filter 0, then the indices 1 and 2. A palette of two entries ends at index 1, so the second
  // pixel has no colour.
  const PngBytes indices{std::byte{0}, std::byte{1}, std::byte{2}};
  // The data stay those of the 4 by 3 layout; just the header changes.
  const auto with_header = [&](PngLayout changed) { return PngFile({PngHeaderChunk(changed), data, end}); };

  const std::pair<const char*, PngBytes> cases[] = {
      {"a damaged IDAT", PngFile({header, bad_checksum, end})},
      {"no IEND", PngFile({header, data})},
      {"no IDAT", PngFile({header, end})},
      {"the header not first", PngFile({data, header, end})},
      {"a second header", PngFile({header, header, data, end})},
      {"an unknown critical chunk", PngFile({header, PngChunk("ABCD", {}), data, end})},
      {"more data than the rows", PngFile({header, PngDataChunk(longer_rows), end})},
      {"less data than the rows", PngFile({header, PngDataChunk(Bytes{rows}.first(rows.size() - 1)), end})},
      {"a filter that does not exist", PngFile({header, PngDataChunk(bad_filter), end})},
      {"a palette index beyond the palette",
       PngFile({PngHeaderChunk(palette), PaletteChunk(2), PngDataChunk(indices), end})},
      {"a palette picture without its palette", PngFile({PngHeaderChunk(palette), PngDataChunk(indices), end})},
      {"a depth that the colour type lacks", with_header({.width = 4, .height = 3, .depth = 4})},
      {"a colour type that does not exist", with_header({.width = 4, .height = 3, .colour_type = 1})},
      {"no width", with_header({.width = 0, .height = 3})},
      {"a side longer than a million pixels", with_header({.width = 1'000'001})},
  };
  for (const auto& [fault, file] : cases) EXPECT_EQ(DecodePng(file).status(), Status::kUnsupported) << fault;
}

}  // namespace
}  // namespace velk::graphics
