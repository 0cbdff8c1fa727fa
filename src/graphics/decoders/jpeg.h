// The baseline JPEG decoder, which serves both the start-up screens and graphical setup.
#pragma once

#include "base/status.h"
#include "graphics/bitmap.h"
#include "graphics/colour.h"
#include "graphics/decoders/jpeg_markers.h"

namespace velk::graphics {

struct DecodedJpeg {
  // Opaque.
  Bitmap bitmap;
  // False if the data was damaged or ended early, from where on the picture is black.
  bool complete = false;
};

// Fails only for want of memory.
Result<DecodedJpeg> DecodeJpegScan(const JpegFile& jpeg);

// False if the data is too short for a picture of this size however well it compresses.
bool CanHoldPicture(const JpegFile& jpeg);

// `blue` and `red` are centred on 0. The result has no alpha.
Colour YCbCrToBgr(int luma, int blue, int red);

}  // namespace velk::graphics
