// Feeds arbitrary files to the PNG decoder, and to the image cache as its placeholder, which it takes from any drive
// before a password is asked. What the decoder makes of a file must be what libpng makes of it: both refuse it, or
// both give the same pixels. The input also becomes the pixels of a small file, which must decode to exactly those.
#include <algorithm>
#include <bit>
#include <vector>

#include "base/byte_reader.h"
#include "fuzz/fuzzing.h"
#include "graphics/colour.h"
#include "graphics/decoders/png.h"
#include "gui/framework/images/image_cache.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"
#include "support/libpng_decoder.h"
#include "support/png_builder.h"

namespace velk {
namespace {

using ByteVector = std::vector<std::byte>;
using ChunkType = std::array<char, 4>;

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkTypeSize = 4;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;
constexpr size_t kDepthOffset = 24;
constexpr size_t kInterlaceOffset = 28;
constexpr uint8_t kWideDepth = 16;
constexpr int kLargestSide = 16;
constexpr uint8_t kRedGreenBlue = 2;
constexpr std::byte kNoFilter{0};
// libpng applies these, and our decoder does not.
constexpr ChunkType kPaletteChunk{'P', 'L', 'T', 'E'};
constexpr size_t kFullPaletteSize = 256 * 3;
constexpr ChunkType kColourSpaceChunks[] = {
    {'g', 'A', 'M', 'A'}, {'c', 'H', 'R', 'M'}, {'s', 'R', 'G', 'B'}, {'i', 'C', 'C', 'P'}};

// Otherwise nearly every mutation would end at the first checksum. Stops at the first chunk that does not fit.
Status MendChecksums(MutableBytes png) {
  ByteReader reader{png};
  TRY(reader.Skip(kSignatureSize));
  while (true) {
    const Bytes chunk = TRY(reader.Take(kChunkTypeSize + TRY(reader.ReadBigEndian<uint32_t>())));
    TRY(WriteAt(png, reader.position(), std::byteswap(test::PngChecksum(chunk))));
    TRY(reader.Skip(sizeof(uint32_t)));
  }
}

// The file again, each chunk replaced by what `rewrite` makes of it. What cannot be walked is kept as it is.
template <typename Rewrite>
ByteVector RewriteChunks(Bytes png, Rewrite rewrite) {
  ByteReader reader{png};
  ByteVector file{std::from_range, reader.Take(kSignatureSize).value_or(Bytes{})};
  while (!reader.AtEnd()) {
    const size_t start = reader.position();
    const auto length = reader.ReadBigEndian<uint32_t>();
    const auto type = reader.Read<ChunkType>();
    const auto data = reader.Take(length.value_or(0));
    if (!length || !type || !data || Failed(reader.Skip(sizeof(uint32_t)))) {
      file.append_range(png.subspan(start));
      break;
    }
    file.append_range(rewrite(*type, *data, png.subspan(start, reader.position() - start)));
  }
  return file;
}

ByteVector WithoutColourSpace(Bytes png) {
  return RewriteChunks(png, [](const ChunkType& type, Bytes, Bytes chunk) {
    return std::ranges::contains(kColourSpaceChunks, type) ? ByteVector{} : ByteVector{std::from_range, chunk};
  });
}

// Every palette index that a file can hold has its entry.
ByteVector WithFullPalette(Bytes png) {
  return RewriteChunks(png, [](const ChunkType& type, Bytes data, Bytes chunk) {
    if (type != kPaletteChunk) return ByteVector{std::from_range, chunk};
    ByteVector entries{std::from_range, data};
    entries.resize(std::max(entries.size(), kFullPaletteSize));
    return test::PngChunk("PLTE", entries);
  });
}

// libpng reads interlaced pictures of 16-bit samples wrongly, so those are not compared.
bool LibpngReadsRightly(Bytes file) {
  return ReadAt<uint8_t>(file, kDepthOffset).value_or(0) != kWideDepth ||
         ReadAt<uint8_t>(file, kInterlaceOffset).value_or(0) == 0;
}

// Both refuse, or both give the same pixels. We refuse on purpose two kinds of file that libpng decodes: one whose
// data goes on after the last row, of which libpng warns, and one with a palette index beyond its palette, for which
// libpng makes up a colour. The second decodes here once its palette is full.
void CheckAgreesWithLibpng(Bytes file) {
  if (!LibpngReadsRightly(file)) return;
  const auto ours = graphics::DecodePng(file);
  const test::LibpngDecoding theirs = test::DecodeWithLibpng(WithoutColourSpace(file));
  if (!ours) {
    const bool refused_on_purpose = theirs.warned || graphics::DecodePng(WithFullPalette(file));
    fuzz::Require(ours.status() == Status::kOutOfResources || !theirs.bitmap || refused_on_purpose);
    return;
  }
  fuzz::Require(theirs.bitmap && fuzz::SamePixels(*ours, *theirs.bitmap) && ours->opaque() == theirs.bitmap->opaque());
}

std::optional<std::pair<int, int>> HeaderSize(Bytes file) {
  const auto width = ReadAt<uint32_t>(file, kWidthOffset);
  const auto height = ReadAt<uint32_t>(file, kHeightOffset);
  if (!width || !height) return std::nullopt;
  return std::pair{static_cast<int>(std::byteswap(*width)), static_cast<int>(std::byteswap(*height))};
}

// Opaque pixels of eight bits to the colour, rows unfiltered.
ByteVector EncodePng(fuzz::Input& input, int width, int height, graphics::Bitmap& expected) {
  ByteVector rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(kNoFilter);
    for (graphics::Pixel& pixel : expected.Row(y)) {
      const auto red = input.Byte(), green = input.Byte(), blue = input.Byte();
      rows.append_range(std::array{std::byte{red}, std::byte{green}, std::byte{blue}});
      pixel = graphics::Argb(graphics::kOpaque, red, green, blue);
    }
  }
  const test::PngLayout layout{
      .width = static_cast<uint32_t>(width), .height = static_cast<uint32_t>(height), .colour_type = kRedGreenBlue};
  return test::PngFile({test::PngHeaderChunk(layout), test::PngDataChunk(rows), test::PngChunk("IEND", {})});
}

void RoundTrip(fuzz::Input input) {
  const int width = input.Byte() % kLargestSide + 1;
  const int height = input.Byte() % kLargestSide + 1;
  graphics::Bitmap expected = *graphics::Bitmap::Create(width, height);
  const ByteVector file = EncodePng(input, width, height, expected);
  const auto decoded = graphics::DecodePng(file);
  fuzz::Require(decoded && fuzz::SamePixels(*decoded, expected));
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  static sim::Drive drive;
  std::vector<std::byte> file{std::from_range, BytesAt(data, size)};
  if (graphics::HasPngSignature(file)) Ignore(MendChecksums(file), "a file that cannot be mended is decoded as it is");
  fuzz::CheckDecodes(file, HeaderSize(file), graphics::DecodePng);
  CheckAgreesWithLibpng(file);
  drive.PutFile(u"invalid.png", file);
  // A request that cannot be met has the cache read its placeholder.
  gui::CImageCache cache;
  Ignore(cache.GetByName("file://missing.png"), "only the reading of the placeholder is fuzzed here");
  RoundTrip(fuzz::Input{BytesAt(data, size)});
  return 0;
}
