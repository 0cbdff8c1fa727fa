// The three numbers that the editor of a date or of a time shows.
#pragma once

#include <array>
#include <string>

#include "uefi/types.h"

namespace velk::gui {

enum class DateTimeKind : uint8_t { kDate, kTime };

// Day, month and year, or hour, minute and second.
class DateTimeFields {
 public:
  static constexpr size_t kCount = 3;

  DateTimeFields(DateTimeKind kind, const efi::Time& time);

  // Wraps at the ends of the field's range. The day does not follow the month.
  void Step(size_t field, bool up);
  std::u16string GetText(size_t field) const;
  // Touches no other member. A day that the month does not have becomes its last.
  void StoreIn(efi::Time& time) const;

 private:
  struct Range {
    int first;
    int last;
  };

  int MonthLength() const;
  Range RangeOf(size_t field) const;

  DateTimeKind kind_;
  std::array<int, kCount> values_;
};

}  // namespace velk::gui
