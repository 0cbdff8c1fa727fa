// Feeds arbitrary files to the BMP decoder, as a replaced logo would, and scales what it accepts.
#include "boot/display/blt_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = velk::boot::BmpToBltBuffer(velk::BytesAt(data, size));
  auto scaled = velk::graphics::Bitmap::Create(7, 5);
  if (image && scaled) velk::boot::ScaleImageBilinear(*image, *scaled);
  return 0;
}
