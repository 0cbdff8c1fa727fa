// Pairs the legacy boot options with their groups of devices.
#pragma once

#include "base/status.h"
#include "boot/records/option_tables.h"

namespace velk::boot {

// Rewrites "LegacyDevOrder" in the order of "BootOrder", drops from each what has no counterpart in the other, and
// fills the options' device lists. Without a legacy BIOS, or after a malformed group, both stay as they are. Fails only
// when an order or a count cannot be stored, after the others are written.
Status BuildLegacyDeviceLists(OptionTable& options);

}  // namespace velk::boot
