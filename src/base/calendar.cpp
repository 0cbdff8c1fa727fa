#include "base/calendar.h"

#include <iterator>

namespace velk {

unsigned DaysInMonth(unsigned year, unsigned month) {
  constexpr unsigned kFebruary = 2;
  constexpr unsigned kLengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool is_leap_year = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month < std::size(kLengths) ? kLengths[month] + (month == kFebruary && is_leap_year ? 1 : 0) : 0;
}

// Gauss's rule, whose year begins in March so that the leap day comes last.
unsigned ComputeDayOfWeek(const efi::Time& date) {
  constexpr unsigned kMarch = 3;
  constexpr unsigned kMonthsPerYear = 12;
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
