/*
 * Text, rules, boxes and fills end up here as writes to the cells of the working buffer, and
 * CellsFrom turns a start off the screen into an empty span, so that nothing is drawn. Text goes
 * through DrawInto, which first colours the cells and then has PutCharacters place the characters
 * and follow the escapes. Rules and frames are drawn as text that keeps the colours beneath it, so
 * a box has to be filled before it is framed.
 */
#include "textui/screen/drawing.h"

#include <algorithm>

#include "base/color_escape.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

// The cells from `start` to the end of the screen; none when it lies outside.
std::span<Cell> CellsFrom(Position start) {
  if (start.row < 0 || start.column < 0 || start.row >= Rows()) return {};
  // A column past the end of its row counts on into the next: on a screen 80 wide, column 85 of
  // row 2 is cell 245, which is column 5 of row 3. The minimum keeps the offset within what
  // subspan accepts.
  return ScreenCells().subspan(std::min<size_t>(CellIndex(start), ScreenCells().size()));
}

bool IsWidthMarker(char16_t character) {
  return character == efi::kNarrowCharacters || character == efi::kWideCharacters;
}

void PutCharacters(std::span<Cell> cells, std::u16string_view text, Attribute base_attribute) {
  Attribute attribute = base_attribute;
  for (size_t index = 0; !text.empty() && index < cells.size();) {
    const auto escape = ParseColorEscape(text);
    if (escape) {
      attribute = ApplyColorEscape(*escape, base_attribute);
    } else if (!IsWidthMarker(text.front())) {
      cells[index] = {text.front(), attribute == kKeepColors ? cells[index].attribute : attribute};
      // A wide glyph takes two cells, but only the first is written here. The second keeps its old
      // character and gets its colour from DrawInto.
      index += IsDoubleWidthChar(text.front()) ? 2 : 1;
    }
    text.remove_prefix(escape ? escape->length : 1);
  }
}

// Covering the right half of a wide glyph would leave its left half on the console.
void BlankWideNeighbour(Position position) {
  const int left = CellIndex(position) - 1;
  // The column is tested first, since at column 0 the cell to the left is the last of the row
  // above, or index -1.
  if (position.column > 0 && IsDoubleWidthChar(ShadowCells()[left].character)) ScreenCells()[left].character = u' ';
}

// The attribute is first given to as many cells as the text measures, escapes included, but to `most_coloured` at most.
void DrawInto(std::span<Cell> cells, size_t most_coloured, std::u16string_view text, Attribute attribute) {
  const size_t width = CellsOf(text);
  if (width == 0) return;
  if (attribute != kKeepColors) {
    for (Cell& cell : cells.first(std::min({width, most_coloured, cells.size()}))) cell.attribute = attribute;
  }
  PutCharacters(cells, text, attribute);
}

}  // namespace

void DrawText(Position start, std::u16string_view text, Attribute attribute) {
  DrawInto(CellsFrom(start), SIZE_MAX, text, attribute);
}

void DrawTextAligned(Position start, int end_column, Alignment alignment, std::u16string_view text,
                     Attribute attribute) {
  // With start column 10, end column 20 and a text of 4 cells, 6 are spare: right-aligned text
  // starts at 16, centred text at 13. Text wider than the span has nothing to spare and stays at
  // the start.
  const int spare = std::max(end_column - start.column - CellsOf(text), 0);
  if (alignment != Alignment::kLeft) start.column += alignment == Alignment::kRight ? spare : spare / 2;
  const auto cells = CellsFrom(start);
  const size_t room = std::min<size_t>(std::max(end_column - start.column, 0), cells.size());
  DrawInto(alignment == Alignment::kCentred ? cells.first(room) : cells, room, text, attribute);
}

void DrawWrappedText(Area area, std::u16string_view text, Attribute attribute) {
  int row = area.row;
  for (const std::u16string& line : WrapTextToWidth(text, area.width)) {
    if (row > area.last_row()) return;
    if (!line.empty()) DrawText({area.column, row++}, line, attribute);
  }
}

void DrawRule(Position start, int width, Rule rule) {
  // The test also keeps width - 2 from going negative, which would be a huge length for the
  // string.
  if (width >= 2) DrawText(start, rule.left + std::u16string(width - 2, rule.middle) + rule.right, kKeepColors);
}

void DrawBoxFrame(Area area) {
  if (area.height < 1 || area.width < 2) return;
  DrawRule({area.column, area.row}, area.width, kTopRule);
  DrawRule({area.column, area.last_row()}, area.width, kBottomRule);
  for (int row = area.row + 1; row < area.last_row(); ++row) {
    for (const int column : {area.column, area.last_column()})
      DrawText({column, row}, {&kVerticalLine, 1}, kKeepColors);
  }
}

void FillTextRect(Area area, Attribute attribute) {
  // On 100 columns, a width of 20 from column 90 is cut to 9, which covers columns 90 to 98.
  const int width = std::min(area.width, Columns() - 1 - area.column);
  if (area.column < 0 || width <= 0) return;
  for (int row = std::max(area.row, 0); row <= std::min(area.last_row(), Rows() - 2); ++row) {
    BlankWideNeighbour({area.column, row});
    std::ranges::fill(CellsFrom({area.column, row}).first(width), Cell{u' ', attribute});
  }
}

void DrawShadowedBox(Area area, Attribute attribute, BoxStyle style) {
  if (style.shadow)
    FillTextRect({area.column + kShadowOffset.column, area.row + kShadowOffset.row, area.width, area.height}, 0);
  // Filled after the shadow, which it partly covers, and before the frame, which takes over the
  // fill's colours.
  FillTextRect(area, attribute);
  if (style.frame) DrawBoxFrame(area);
}

void SetScreenCell(char16_t character, Position position) {
  if (const auto cells = CellsFrom(position); !cells.empty()) cells.front() = {character, kWhite};
}

}  // namespace velk::textui
