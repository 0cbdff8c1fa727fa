#include "base/calendar.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Calendar, DayOfWeek) {
  EXPECT_EQ(ComputeDayOfWeek({.year = 2000, .month = 2, .day = 29}), 2U);
  EXPECT_EQ(ComputeDayOfWeek({.year = 2019, .month = 7, .day = 28}), 0U);
  EXPECT_EQ(ComputeDayOfWeek({.year = 2100, .month = 3, .day = 1}), 1U);
  EXPECT_LT(ComputeDayOfWeek({}), kDaysPerWeek);
  EXPECT_LT(ComputeDayOfWeek({.year = 65535, .month = 255, .day = 255}), kDaysPerWeek);
}

struct FieldCase {
  efi::Time before;
  TimeField field;
  int value;
  efi::Time after;
};

constexpr efi::Time Date(uint16_t year, uint8_t month, uint8_t day, uint8_t hour = 12) {
  return {.year = year, .month = month, .day = day, .hour = hour, .minute = 30, .second = 15};
}

// Whatever is typed, the record that results is a date and a time that exist.
TEST(Calendar, ATypedFieldLeavesADateThatExists) {
  const FieldCase cases[] = {
      {Date(2026, 4, 1), TimeField::kDay, 31, Date(2026, 4, 30)},
      {Date(2024, 1, 31), TimeField::kMonth, 2, Date(2024, 2, 29)},
      {Date(2025, 1, 31), TimeField::kMonth, 2, Date(2025, 2, 28)},
      // A change of year corrects the day as a change of month does.
      {Date(2028, 2, 29), TimeField::kYear, 2027, Date(2027, 2, 28)},
      {Date(2026, 2, 28), TimeField::kYear, 2000, Date(2000, 2, 28)},
      {Date(2096, 2, 1), TimeField::kDay, 29, Date(2096, 2, 29)},
      {Date(2026, 6, 1), TimeField::kYear, 1990, Date(1998, 6, 1)},
      {Date(2026, 6, 1), TimeField::kYear, 2100, Date(2097, 6, 1)},
      {Date(2026, 6, 1), TimeField::kMonth, 13, Date(2026, 12, 1)},
      {Date(2026, 6, 1), TimeField::kMonth, 0, Date(2026, 1, 1)},
      {Date(2026, 6, 10), TimeField::kDay, 0, Date(2026, 6, 1)},
      // A value too wide for its field is held before it is narrowed, and does not wrap into range.
      {Date(2026, 6, 10), TimeField::kMonth, 258, Date(2026, 12, 10)},
      {Date(2026, 6, 10), TimeField::kDay, -3, Date(2026, 6, 1)},
      {Date(2026, 6, 10), TimeField::kHour, 24, Date(2026, 6, 10, 0)},
      {Date(2026, 6, 10), TimeField::kHour, 23, Date(2026, 6, 10, 23)},
  };
  for (const FieldCase& test : cases) {
    efi::Time time = test.before;
    SetTimeField(time, test.field, test.value);
    EXPECT_EQ(time, test.after) << test.value;
  }
  efi::Time minutes = Date(2026, 6, 10);
  SetTimeField(minutes, TimeField::kMinute, 60);
  SetTimeField(minutes, TimeField::kSecond, 60);
  EXPECT_EQ(minutes.minute, 0);
  EXPECT_EQ(minutes.second, 0);
}

// A clock that could not be read leaves zeros, which never index the table of month lengths.
TEST(Calendar, ARecordOfAFailedReadIsMendedIntoADate) {
  efi::Time zeros{};
  CorrectTime(zeros);
  EXPECT_EQ(zeros, (efi::Time{.year = 1998, .month = 1, .day = 1}));
  efi::Time wild{.year = 65535, .month = 255, .day = 255, .hour = 99, .minute = 99, .second = 99};
  CorrectTime(wild);
  EXPECT_EQ(wild, (efi::Time{.year = 2097, .month = 12, .day = 31}));
}

}  // namespace
}  // namespace velk
