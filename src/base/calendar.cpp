#include "base/calendar.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

namespace velk {

unsigned DaysInMonth(unsigned year, unsigned month) {
  constexpr unsigned kFebruary = 2;
  constexpr unsigned kLengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool is_leap_year = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month < std::size(kLengths) ? kLengths[month] + (month == kFebruary && is_leap_year ? 1 : 0) : 0;
}

namespace {

// What is not below its limit starts the count again.
uint8_t Wrapped(unsigned value, unsigned limit) { return static_cast<uint8_t>(value < limit ? value : 0); }

// Held to its range while it is still wide, so that narrowing it to its field loses nothing.
template <typename Field>
Field Clamped(int value, int lowest, int highest) {
  return static_cast<Field>(std::clamp(value, lowest, highest));
}

// Hands `use` the field itself, in its own width.
template <typename Time, typename Use>
void VisitField(Time& time, TimeField field, Use use) {
  switch (field) {
    case TimeField::kYear:
      return use(time.year);
    case TimeField::kMonth:
      return use(time.month);
    case TimeField::kDay:
      return use(time.day);
    case TimeField::kHour:
      return use(time.hour);
    case TimeField::kMinute:
      return use(time.minute);
    case TimeField::kSecond:
      return use(time.second);
  }
}

}  // namespace

void CorrectTime(efi::Time& time) {
  time.year = Clamped<uint16_t>(time.year, kFirstClockYear, kLastClockYear);
  time.month = Clamped<uint8_t>(time.month, 1, kMonthsPerYear);
  time.day = Clamped<uint8_t>(time.day, 1, static_cast<int>(DaysInMonth(time.year, time.month)));
  time.hour = Wrapped(time.hour, kHoursPerDay);
  time.minute = Wrapped(time.minute, kMinutesPerHour);
  time.second = Wrapped(time.second, kSecondsPerMinute);
}

void SetTimeField(efi::Time& time, TimeField field, int value) {
  // A negative or a huge entry is first held to what the field can take; `CorrectTime` does the rest.
  VisitField(time, field, [value](auto& slot) {
    using Slot = std::remove_reference_t<decltype(slot)>;
    slot = Clamped<Slot>(value, 0, std::numeric_limits<Slot>::max());
  });
  CorrectTime(time);
}

uint16_t GetTimeField(const efi::Time& time, TimeField field) {
  uint16_t value = 0;
  VisitField(time, field, [&value](const auto& slot) { value = slot; });
  return value;
}

// Gauss's rule, whose year begins in March so that the leap day comes last.
unsigned ComputeDayOfWeek(const efi::Time& date) {
  constexpr unsigned kMarch = 3;
  constexpr unsigned kYearsPerCentury = 100;
  // The weekdays repeat after this many years; adding them keeps January of year 0 from going negative.
  constexpr unsigned kYearsPerCycle = 400;

  const bool before_march = date.month < kMarch;
  const unsigned month = date.month + (before_march ? kMonthsPerYear : 0) - (kMarch - 1);
  const unsigned year = date.year + kYearsPerCycle - (before_march ? 1 : 0);
  const unsigned century = year / kYearsPerCentury;
  const unsigned rest = year % kYearsPerCentury;
  return (date.day + (13 * month - 1) / 5 + rest + rest / 4 + century / 4 + 5 * century) % kDaysPerWeek;
}

}  // namespace velk
