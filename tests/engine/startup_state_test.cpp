#include "engine/startup_state.h"

#include <gtest/gtest.h>

namespace velk::engine {
namespace {

// Other drivers may write the size into the protocol: the text screen never takes more than its buffer holds.
TEST(StartupState, TheScreenSizeStaysWithinTheTextScreen) {
  const struct {
    size_t rows;
    size_t columns;
    size_t kept_rows;
    size_t kept_columns;
  } kCases[] = {{25, 80, 25, 80},
                {kMaxScreenRows + 1, kMaxScreenColumns + 1, kMaxScreenRows, kMaxScreenColumns},
                {SIZE_MAX, SIZE_MAX, kMaxScreenRows, kMaxScreenColumns},
                {0, 0, 1, 1}};
  for (const auto& size : kCases) {
    StartupServices().screen_rows = size.rows;
    StartupServices().screen_columns = size.columns;
    EXPECT_EQ(std::pair(ScreenRows(), ScreenColumns()), std::pair(size.kept_rows, size.kept_columns));
    SetScreenSize(size.rows, size.columns);
    EXPECT_EQ(std::pair(StartupServices().screen_rows, StartupServices().screen_columns),
              std::pair(size.kept_rows, size.kept_columns));
  }
}

}  // namespace
}  // namespace velk::engine
