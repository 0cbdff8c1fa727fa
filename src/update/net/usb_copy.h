// Leaves a copy of a downloaded firmware image on every USB drive that hangs directly off a root port.
#pragma once

#include <functional>
#include <string_view>

#include "base/bytes.h"

namespace velk::update {

// Whether an image may be written at all: the firmware's own checks of a capsule.
using ImageCheck = std::function<bool(Bytes image)>;

// Writes `image` as `name` in the root folder of each such drive, when `name` is a capsule's name and `accept`
// passes the image; without `accept` nothing is written. A drive that fails is passed over. The result is that of
// the last drive written, or kNotFound when there was none.
Status CopyImageToUsbDrives(std::u16string_view name, Bytes image, const ImageCheck& accept);

}  // namespace velk::update
