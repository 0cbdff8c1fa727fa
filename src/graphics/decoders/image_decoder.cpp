#include "graphics/decoders/image_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/decoders/bmp.h"
#include "graphics/decoders/jpeg.h"
#include "graphics/decoders/png.h"

namespace velk::graphics {
namespace {

constexpr std::array kJpegSignature{JpegMarker::kPrefix, JpegMarker::kStartOfImage, JpegMarker::kPrefix};

// Stricter than the start-up screens, which show what they can of a logo: here a placeholder stands ready.
Result<Bitmap> DecodeJfif(Bytes file) {
  const JpegFile jpeg = TRY(ParseJpegMarkers(file));
  if (!jpeg.is_jfif || jpeg.restart_interval || !CanHoldPicture(jpeg)) return Status::kUnsupported;
  DecodedJpeg decoded = TRY(DecodeJpegScan(jpeg));
  if (!decoded.complete) return Status::kUnsupported;
  return std::move(decoded.bitmap);
}

}  // namespace

ImageDecoder CreateImageDecoder(Bytes file) {
  if (std::ranges::starts_with(file, BytesOf(kJpegSignature))) return DecodeJfif;
  return HasPngSignature(file) ? DecodePng : DecodeBmp;
}

}  // namespace velk::graphics
