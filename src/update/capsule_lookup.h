// Finding the firmware image in the capsule that the early phase handed over for a flash update.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace velk::update {

// The firmware-update capsule of the first capsule hand-off block that carries one, bare or inside the outer capsule
// named by "FwUpdCapGuid", cut to the size that its own header gives. None when there is no such capsule.
std::optional<Bytes> FindFirmwareCapsule();

}  // namespace velk::update
