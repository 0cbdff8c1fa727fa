// Keeps "LegacyDevOrder" in step with "BootOrder" when setup loads defaults or saves.
#pragma once

#include "base/buffer.h"
#include "boot/records/option_tables.h"

namespace velk::boot {

// The groups of `legacy_order`, arranged as the stored "BootOrder" names their options.
Result<Buffer> OrderLegacyGroupsByBootOrder(OptionTable& options, Bytes legacy_order);

// Stores the cached order, arranged in the same way, and the list of disabled devices.
Status SyncLegacyDevOrder(OptionTable& options);

}  // namespace velk::boot
