#include "support/libpng_decoder.h"

#include <png.h>

#include <array>

#include "base/byte_reader.h"
#include "base/scope.h"

namespace velk::test {
namespace {

constexpr size_t kSignatureSize = 8;

// Deflate packs at most 1,032 bytes into one, and a byte holds at most eight pixels.
constexpr size_t kMostPixelsInByte = 1032 * 8;

// libpng allocates as much as a chunk claims to hold before it finds out that the file is shorter.
Status CheckChunksFit(Bytes file) {
  using ChunkType = std::array<char, 4>;
  constexpr ChunkType kLastChunk{'I', 'E', 'N', 'D'};
  constexpr size_t kChecksumSize = 4;
  ByteReader reader{file};
  TRY(reader.Skip(kSignatureSize));
  for (ChunkType type{}; type != kLastChunk;) {
    const size_t length = TRY(reader.ReadBigEndian<uint32_t>());
    type = TRY(reader.Read<ChunkType>());
    TRY(reader.Skip(length + kChecksumSize));
  }
  return Status::kSuccess;
}

bool IsPlausible(const png_image& image, Bytes file) {
  const size_t pixels = size_t{image.width} * image.height;
  return pixels < graphics::Bitmap::kPixelLimit && pixels / kMostPixelsInByte <= file.size();
}

}  // namespace

LibpngDecoding DecodeWithLibpng(Bytes file) {
  if (file.size() < kSignatureSize || Failed(CheckChunksFit(file))) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const ScopeExit release{[&image] { png_image_free(&image); }};
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0 || !IsPlausible(image, file)) return {};
  auto bitmap = graphics::Bitmap::Create(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!bitmap) return {};
  image.format = PNG_FORMAT_BGRA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (png_image_finish_read(&image, nullptr, bitmap->pixels().data(), 0, nullptr) == 0) return {};
  bitmap->PremultiplyColours();
  return {.bitmap = std::move(*bitmap), .warned = (image.warning_or_error & PNG_IMAGE_WARNING) != 0};
}

}  // namespace velk::test
