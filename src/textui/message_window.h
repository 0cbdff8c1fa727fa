// The scrolling window in which drivers print their start-up messages. Until it has been placed the messages are only
// collected in the text screen; from then on each is flushed at once.
#pragma once

#include <string_view>

#include "textui/screen/cells.h"

namespace velk::textui {

enum class PrintMode {
  kAtCursor,  // The cursor stays behind the text.
  kAsLine,    // The text is cut at the window's edge, and the cursor moves to the start of the next row.
};

void PrintPostMessageText(std::u16string_view text, PrintMode mode);

// Where the next text goes. It is not checked against the screen, whose size can change.
Position MessageCursor();
void SetMessageCursor(Position cursor);

Attribute StartupTextAttribute();
void SetStartupTextAttribute(Attribute attribute);

// `MessageRowLimit` is the window's last row, `MessageColumnLimit` the first column past it.
void SetMessageWindowLimits(int row_limit, int column_limit);

// The first call places the window, moves the collected lines there and shows them. Later calls only show them again.
void SetMessageWindowTop(int row);
int MessageWindowTop();

void ScrollMessageArea();

// Lays the collected lines out for a narrower screen. Comes before the screen's size is lowered.
void ClipScreenColumns(int new_columns);

}  // namespace velk::textui
