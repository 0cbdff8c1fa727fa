#include "textui/message_window.h"

#include <algorithm>

#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"
#include "textui/screen/text_state.h"

namespace velk::textui {
namespace {

struct MessageWindow {
  int top = 0;
  int row_limit = engine::kMaxScreenRows;
  int column_limit = engine::kMaxScreenColumns;
  bool active = false;
  Position cursor;
  Attribute attribute = kKeepColors;
};

// Drivers print into it through the start-up services without a context, from before the start-up until setup: it is
// a part of the text state, which lasts as long as the driver.
MessageWindow& Window() { return TextScreenState().Get<MessageWindow>(); }

std::span<Cell> CellsOfRows(int first, int count) {
  return ScreenCells().subspan(CellIndex({0, first}), count * Columns());
}

std::span<Cell> WindowRow(int row) { return CellsOfRows(row, 1).first(std::min(Window().column_limit, Columns())); }

void BlankCharacters(std::span<Cell> cells) {
  for (Cell& cell : cells) cell.character = u' ';
}

void ScrollCursorIntoWindow() {
  MessageWindow& window = Window();
  ScrollMessageArea();
  window.cursor.row = window.row_limit;
}

// What fits on the cursor's row, up to a line end. A whole row takes at least one character, so printing always ends.
std::u16string_view FirstPiece(std::u16string_view text, int right_limit) {
  MessageWindow& window = Window();
  const size_t fitting = GetTextCellsForWidth(text, right_limit - window.cursor.column);
  const auto room = text.substr(0, window.cursor.column == 0 ? std::max<size_t>(fitting, 1) : fitting);
  return room.substr(0, room.find_first_of(u"\r\n"));
}

// Takes the line end, if there is one, off the rest of a text. Only a lone CR keeps the row.
bool TakeRowBreak(std::u16string_view& rest) {
  const bool returns = rest.starts_with(u'\r');
  if (returns) rest.remove_prefix(1);
  const bool feeds = rest.starts_with(u'\n');
  if (feeds) rest.remove_prefix(1);
  return feeds || !returns;
}

// Leaves the cursor behind the text, which may be below the screen.
void DrawPieces(std::u16string_view text, PrintMode mode) {
  MessageWindow& window = Window();
  const bool as_line = mode == PrintMode::kAsLine;
  while (true) {
    const auto piece = FirstPiece(text, as_line ? std::min(window.column_limit, Columns()) : Columns());
    if (as_line && window.cursor.row >= Rows()) {
      ScrollMessageArea();
      window.cursor.row = Rows() - 1;
    }
    DrawText(window.cursor, piece, window.attribute);
    window.cursor.column += CellsOf(piece);
    text.remove_prefix(piece.size());
    if (text.empty()) return;
    window.cursor = {0, window.cursor.row + (TakeRowBreak(text) ? 1 : 0)};
  }
}

// Only the newest lines are kept when there are more than fit below `top`.
void MoveCollectedLines(int top) {
  MessageWindow& window = Window();
  const int collected = std::min(window.cursor.row, Rows());
  const int kept = std::min(collected, Rows() - top);
  std::ranges::copy_backward(CellsOfRows(collected - kept, kept), CellsOfRows(top, kept).end());
  std::ranges::fill(CellsOfRows(0, std::min(top, collected)), Cell{});
  window.cursor.row = top + kept;
}

void PlaceWindow(int top) {
  MessageWindow& window = Window();
  if (top != 0) MoveCollectedLines(top);
  window.top = top;
  SetMessageWindowLimits(std::min(window.row_limit, Rows()), std::min(window.column_limit, Columns()));
  window.active = true;
}

}  // namespace

void PrintPostMessageText(std::u16string_view text, PrintMode mode) {
  MessageWindow& window = Window();
  if (mode == PrintMode::kAsLine && window.cursor.row > window.row_limit) {
    ScrollCursorIntoWindow();
    window.cursor.column = 0;
  }
  DrawPieces(text, mode);
  if (window.active) {
    MarkScreenRowsDirty(window.top, window.cursor.row);
    FlushScreenBuffer();
  }
  if (mode == PrintMode::kAsLine) {
    window.cursor = {0, std::min(window.cursor.row + 1, Rows())};
    return;
  }
  if (window.cursor.column > Columns()) window.cursor.column %= Columns();
  if (window.cursor.row > window.row_limit) ScrollCursorIntoWindow();
}

Position MessageCursor() { return Window().cursor; }

void SetMessageCursor(Position cursor) { Window().cursor = cursor; }

Attribute StartupTextAttribute() { return Window().attribute; }

void SetStartupTextAttribute(Attribute attribute) { Window().attribute = attribute; }

void SetMessageWindowLimits(int row_limit, int column_limit) {
  MessageWindow& window = Window();
  window.row_limit = row_limit;
  window.column_limit = column_limit;
}

void SetMessageWindowTop(int row) {
  MessageWindow& window = Window();
  if (!window.active) PlaceWindow(std::clamp(row, 0, Rows() - 1));
  if (window.cursor.row <= window.top) return;
  MarkScreenRowsDirty(window.top, window.cursor.row - 1);
  FlushScreenBuffer();
}

int MessageWindowTop() { return Window().top; }

void ScrollMessageArea() {
  MessageWindow& window = Window();
  const int bottom = std::min(window.row_limit, Rows() - 1);
  if (window.top >= bottom) return;
  for (int row = window.top; row < bottom; ++row) std::ranges::copy(WindowRow(row + 1), WindowRow(row).begin());
  BlankCharacters(WindowRow(bottom));
}

void ClipScreenColumns(int new_columns) {
  if (new_columns >= Columns()) return;
  const int rows = std::min(Window().cursor.row, Rows());
  for (int row = 1; row < rows; ++row)
    std::ranges::copy(CellsOfRows(row, 1).first(new_columns), ScreenCells().begin() + row * new_columns);
  BlankCharacters(CellsOfRows(0, rows).subspan(rows * new_columns));
}

}  // namespace velk::textui
