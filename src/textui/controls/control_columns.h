// The columns of a control line, which follow the screen's width.
#pragma once

namespace velk::textui {

// Where a control starts in its frame, where its value starts, and how much room its prompt leaves when it wraps.
struct ControlColumns {
  int control_margin;
  int prompt_column_width;
  int prompt_margin;
};

// The wide columns on a screen of 100 columns, the narrow ones otherwise.
ControlColumns CurrentControlColumns();

}  // namespace velk::textui
