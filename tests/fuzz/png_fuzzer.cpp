// Feeds arbitrary files to the PNG decoder, and to the image cache as its placeholder, which it takes from any drive
// before a password is asked. The input also becomes the pixels of a small file, which must decode to exactly those.
#include <zlib.h>

#include <bit>
#include <vector>

#include "base/byte_reader.h"
#include "fuzz/fuzzing.h"
#include "graphics/colour.h"
#include "graphics/decoders/png.h"
#include "gui/framework/images/image_cache.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

using ByteVector = std::vector<std::byte>;

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkTypeSize = 4;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;
constexpr int kLargestSide = 16;
constexpr uint8_t kEightBits = 8;
constexpr uint8_t kRedGreenBlue = 2;
constexpr std::byte kNoFilter{0};
constexpr uint8_t kSignature[kSignatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Checksum(Bytes bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Otherwise nearly every mutation would end at the first checksum. Stops at the first chunk that does not fit.
Status MendChecksums(MutableBytes png) {
  ByteReader reader{png};
  TRY(reader.Skip(kSignatureSize));
  while (true) {
    const Bytes chunk = TRY(reader.Take(kChunkTypeSize + TRY(reader.ReadBigEndian<uint32_t>())));
    TRY(WriteAt(png, reader.position(), std::byteswap(Checksum(chunk))));
    TRY(reader.Skip(sizeof(uint32_t)));
  }
}

std::optional<std::pair<int, int>> HeaderSize(Bytes file) {
  const auto width = ReadAt<uint32_t>(file, kWidthOffset);
  const auto height = ReadAt<uint32_t>(file, kHeightOffset);
  if (!width || !height) return std::nullopt;
  return std::pair{static_cast<int>(std::byteswap(*width)), static_cast<int>(std::byteswap(*height))};
}

void AppendChunk(ByteVector& file, const char (&type)[kChunkTypeSize + 1], Bytes data) {
  file.append_range(BytesOf(std::byteswap(static_cast<uint32_t>(data.size()))));
  ByteVector chunk{std::from_range, BytesAt(reinterpret_cast<const uint8_t*>(type), kChunkTypeSize)};
  chunk.append_range(data);
  file.append_range(chunk);
  file.append_range(BytesOf(std::byteswap(Checksum(chunk))));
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
  ByteVector compressed(compressBound(rows.size()));
  uLongf compressed_size = compressed.size();
  compress(reinterpret_cast<Bytef*>(compressed.data()), &compressed_size, reinterpret_cast<const Bytef*>(rows.data()),
           rows.size());
  compressed.resize(compressed_size);

  ByteVector header{std::from_range, BytesOf(std::byteswap(static_cast<uint32_t>(width)))};
  header.append_range(BytesOf(std::byteswap(static_cast<uint32_t>(height))));
  header.append_range(
      std::array{std::byte{kEightBits}, std::byte{kRedGreenBlue}, std::byte{}, std::byte{}, std::byte{}});
  ByteVector file{std::from_range, BytesAt(kSignature, kSignatureSize)};
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", {});
  return file;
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
  drive.PutFile(u"invalid.png", file);
  // A request that cannot be met has the cache read its placeholder.
  gui::CImageCache cache;
  Ignore(cache.GetByName("file://missing.png"), "only the reading of the placeholder is fuzzed here");
  RoundTrip(fuzz::Input{BytesAt(data, size)});
  return 0;
}
