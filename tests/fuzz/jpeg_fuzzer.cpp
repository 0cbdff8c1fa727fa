// Feeds arbitrary files to the JPEG decoder, as a replaced logo would.
#include "boot/display/blt_image.h"
#include "fuzz/fuzzing.h"
#include "graphics/decoders/jpeg_markers.h"

// A logo may be as large as it says whatever follows, and filling gigabytes with black finds nothing.
constexpr int kMostPixels = 1 << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  const Bytes file = BytesAt(data, size);
  const auto jpeg = graphics::ParseJpegMarkers(file);
  if (!jpeg || jpeg->width * jpeg->height > kMostPixels) return 0;
  fuzz::CheckDecodes(file, std::pair{jpeg->width, jpeg->height}, boot::JpegToBltBuffer);
  return 0;
}
