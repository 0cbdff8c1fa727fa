// Tells the legacy BIOS, through the priorities in its table, in which order to try its devices.
#pragma once

#include "boot/records/option_tables.h"

namespace velk::boot {

// The enabled devices of the legacy options among `options`, in that order.
Status SetBbsPriorities(OptionTable& table, std::span<const uint16_t> options);

// One device of the option's list first, then all others in the order of "BootOrder".
Status PrioritizeLegacyDevice(OptionTable& table, const BootOptionRecord& option, size_t position);

}  // namespace velk::boot
