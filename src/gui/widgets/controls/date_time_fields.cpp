#include "gui/widgets/controls/date_time_fields.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/format.h"

namespace velk::gui {
namespace {

enum DateField : size_t { kDay, kMonth, kYear };
enum TimeField : size_t { kHour, kMinute, kSecond };

}  // namespace

DateTimeFields::DateTimeFields(DateTimeKind kind, const efi::Time& time)
    : kind_{kind},
      values_{kind == DateTimeKind::kDate ? std::array<int, kCount>{time.day, time.month, time.year}
                                          : std::array<int, kCount>{time.hour, time.minute, time.second}} {}

int DateTimeFields::MonthLength() const { return static_cast<int>(DaysInMonth(values_[kYear], values_[kMonth])); }

DateTimeFields::Range DateTimeFields::RangeOf(size_t field) const {
  constexpr Range kTimeRanges[kCount] = {{0, 23}, {0, 59}, {0, 59}};
  const Range date_ranges[kCount] = {{1, MonthLength()}, {1, 12}, {1990, 2100}};
  return (kind_ == DateTimeKind::kDate ? date_ranges : kTimeRanges)[field];
}

void DateTimeFields::Step(size_t field, bool up) {
  const auto [first, last] = RangeOf(field);
  const bool is_day = kind_ == DateTimeKind::kDate && field == kDay;
  int& value = values_[field];
  const bool at_end = up ? value == last || (is_day && value > last) : value == first;
  // The days of a month that does not exist have no range.
  value = at_end && first <= last ? (up ? first : last) : value + (up ? 1 : -1);
}

std::u16string DateTimeFields::GetText(size_t field) const {
  if (field + 1 < kCount) return Format(u" %02d ", values_[field]);
  return Format(kind_ == DateTimeKind::kDate ? u"%04d" : u"%02d", values_[field]);
}

void DateTimeFields::StoreIn(efi::Time& time) const {
  if (kind_ == DateTimeKind::kDate) {
    time.day = static_cast<uint8_t>(MonthLength() == 0 ? values_[kDay] : std::min(values_[kDay], MonthLength()));
    time.month = static_cast<uint8_t>(values_[kMonth]);
    time.year = static_cast<uint16_t>(values_[kYear]);
  } else {
    time.hour = static_cast<uint8_t>(values_[kHour]);
    time.minute = static_cast<uint8_t>(values_[kMinute]);
    time.second = static_cast<uint8_t>(values_[kSecond]);
  }
}

}  // namespace velk::gui
