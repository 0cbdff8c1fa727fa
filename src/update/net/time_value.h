// A 32-bit value taken from the calendar clock, for transaction ids and magic numbers that need only change.
#pragma once

#include <cstdint>

#include "uefi/types.h"

namespace velk::update {

uint32_t ValueFromTime(const efi::Time& time);
// 0 when the clock cannot be read.
uint32_t ValueFromClock();

}  // namespace velk::update
