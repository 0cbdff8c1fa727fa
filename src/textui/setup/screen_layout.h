// Where the areas of a text-mode setup page lie, for each of the two screen sizes, and the columns that every control
// line keeps.
#pragma once

#include <array>
#include <span>

#include "base/status.h"
#include "textui/controls/control.h"
#include "textui/controls/control_columns.h"

namespace velk::textui {

struct FrameLayoutRow {
  FrameKind kind;
  bool visible;
  bool bordered;
  uint8_t width;
  uint8_t height;
  uint8_t row;
  uint8_t column;
  Attribute foreground;
  Attribute background;

  // A frame uses the rows above its last one.
  int usable_rows() const { return height - 1; }
};

inline constexpr size_t kFramesPerPage = 6;
using FrameLayoutTable = std::array<FrameLayoutRow, kFramesPerPage>;

// The wide layout on a screen of 100 columns, the narrow one otherwise.
const FrameLayoutTable& CurrentFrameLayout();

// The row of the frame of that kind; null in a layout without one.
const FrameLayoutRow* FindLayoutRow(FrameKind kind);

// Selects the console's text mode, after which the layout is that of the size the console took.
Status SetScreenLayout();

}  // namespace velk::textui
