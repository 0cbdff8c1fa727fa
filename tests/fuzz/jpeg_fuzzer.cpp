// Feeds arbitrary files to the JPEG decoder, as a replaced logo would.
#include "boot/display/blt_image.h"
#include "graphics/decoders/jpeg_markers.h"

// A logo may be as large as it says whatever follows, and filling gigabytes with black finds nothing.
constexpr int kMostPixels = 1 << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velk::Bytes file = velk::BytesAt(data, size);
  const auto jpeg = velk::graphics::ParseJpegMarkers(file);
  if (jpeg && jpeg->width * jpeg->height <= kMostPixels)
    velk::Ignore(velk::boot::JpegToBltBuffer(file), "the fuzzer looks only for crashes and leaks");
  return 0;
}
