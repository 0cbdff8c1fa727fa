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

}  // namespace
}  // namespace velk
