// Arithmetic on dates of the Gregorian calendar.
#pragma once

#include "uefi/types.h"

namespace velk {

inline constexpr unsigned kDaysPerWeek = 7;

// 0 for a month that does not exist.
unsigned DaysInMonth(unsigned year, unsigned month);

// 0 is Sunday. The result is below `kDaysPerWeek` even for a date that does not exist.
unsigned ComputeDayOfWeek(const efi::Time& date);

}  // namespace velk
