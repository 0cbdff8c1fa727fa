// Decodes the pictures of graphical setup, whatever their format.
#pragma once

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/bitmap.h"

namespace velk::graphics {

// The file may be hostile. A decoder fails with kUnsupported or kOutOfResources.
using ImageDecoder = Result<Bitmap> (*)(Bytes file);

// Chooses by the first bytes: JPEG (JFIF without restart intervals), PNG, and BMP for anything else.
ImageDecoder CreateImageDecoder(Bytes file);

inline Result<Bitmap> DecodeImage(Bytes file) { return CreateImageDecoder(file)(file); }

}  // namespace velk::graphics
