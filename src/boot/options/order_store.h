// The save of the boot order and the driver order.
#pragma once

#include "boot/records/option_tables.h"

namespace velk::boot {

// Makes the variables match the cached order: the options that it names become active and the others inactive, and
// the deleted ones go. Tries every write and returns the first failure.
Status StoreOptionOrder(OptionTable& table);

}  // namespace velk::boot
