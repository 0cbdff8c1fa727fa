// Arithmetic on dates of the Gregorian calendar.
#pragma once

#include "uefi/types.h"

namespace velk {

inline constexpr unsigned kDaysPerWeek = 7;
inline constexpr unsigned kMonthsPerYear = 12;
inline constexpr unsigned kHoursPerDay = 24;
inline constexpr unsigned kMinutesPerHour = 60;
inline constexpr unsigned kSecondsPerMinute = 60;

// 0 for a month that does not exist.
unsigned DaysInMonth(unsigned year, unsigned month);

// The fields of a date and a time that the user sets one at a time.
enum class TimeField : uint8_t { kYear, kMonth, kDay, kHour, kMinute, kSecond };

// The years that the clock of this board keeps.
inline constexpr int kFirstClockYear = 1998;
inline constexpr int kLastClockYear = 2097;

// Stores a typed value into its field, and then mends the whole record into a date and a time that exist: the year is
// held to the clock's years, the month to 1-12, the day to the month's length (after a change of year or month as
// well), and an hour, a minute or a second that is too large becomes 0.
void SetTimeField(efi::Time& time, TimeField field, int value);
uint16_t GetTimeField(const efi::Time& time, TimeField field);
// The same mends alone, for a record read from a clock that may have failed.
void CorrectTime(efi::Time& time);

// 0 is Sunday. The result is below `kDaysPerWeek` even for a date that does not exist.
unsigned ComputeDayOfWeek(const efi::Time& date);

}  // namespace velk
