// Takes options out of setup's lists. Their variables go at the next save; discarding the changes brings them back.
#pragma once

#include <cstdint>

#include "base/status.h"
#include "boot/records/option_tables.h"

namespace velk::boot {

// Both tell the user when it is done; a failure leaves the lists as they were. A legacy option, and a number without
// an option, are left alone.
Status DeleteBootOption(OptionTable& options, uint16_t number);
Status DeleteDriverOption(OptionTable& options, uint16_t number);

}  // namespace velk::boot
