#include "graphics/decoders/png.h"

#include <png.h>

#include "base/scope.h"

namespace velk::graphics {
namespace {

constexpr size_t kSignatureSize = 8;

// Deflate packs at most 1,032 bytes into one, and a byte holds at most eight pixels.
constexpr size_t kMostPixelsInByte = 1032 * 8;

bool IsPlausible(const png_image& image, Bytes file) {
  const size_t pixels = size_t{image.width} * image.height;
  return pixels < Bitmap::kPixelLimit && pixels / kMostPixelsInByte <= file.size();
}

}  // namespace

bool HasPngSignature(Bytes file) {
  return file.size() >= kSignatureSize &&
         png_sig_cmp(reinterpret_cast<png_const_bytep>(file.data()), 0, kSignatureSize) == 0;
}

Result<Bitmap> DecodePng(Bytes file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const ScopeExit release{[&image] { png_image_free(&image); }};
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0 || !IsPlausible(image, file)) {
    return Status::kUnsupported;
  }
  Bitmap bitmap = TRY(Bitmap::Create(static_cast<int>(image.width), static_cast<int>(image.height)));
  image.format = PNG_FORMAT_BGRA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (png_image_finish_read(&image, nullptr, bitmap.pixels().data(), 0, nullptr) == 0) return Status::kUnsupported;
  bitmap.PremultiplyColours();
  return bitmap;
}

}  // namespace velk::graphics
