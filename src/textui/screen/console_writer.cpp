#include "textui/screen/console_writer.h"

#include <algorithm>

#include "base/status.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using Cells = std::span<const Cell>;

// Sending up to this many unchanged cells again costs less than moving the cursor past them.
constexpr size_t kShortStretch = 10;

// The second cell of a wide character is never looked at. One that has no second cell counts as narrow.
size_t NextCharacter(Cells cells, size_t index) {
  return std::min(index + (IsDoubleWidthChar(cells[index].character) ? 2 : 1), cells.size());
}

// The leading characters that share one attribute.
Cells FirstRun(Cells cells) {
  size_t end = 0;
  while (end < cells.size() && cells[end].attribute == cells.front().attribute) end = NextCharacter(cells, end);
  return cells.first(end);
}

// The cells of the first and the last character that changed.
struct Changes {
  size_t first;
  size_t last;
};

std::optional<Changes> FindChanges(Cells run, Cells shown) {
  std::optional<Changes> changes;
  for (size_t index = 0; index < run.size(); index = NextCharacter(run, index)) {
    if (run[index].character != shown[index].character) changes = {changes ? changes->first : index, index};
  }
  return changes;
}

// A wide glyph on the console that is only half overwritten takes the next character with it.
size_t WidenOverOldGlyph(Cells run, Cells shown, size_t last) {
  const size_t next = NextCharacter(run, last);
  return next < run.size() && IsDoubleWidthChar(shown[next - 1].character) ? next : last;
}

// What to do with the start of a run.
struct Step {
  size_t cells;
  bool write;
};

Step ChooseStep(Cells run, Cells shown) {
  const bool recoloured = !std::ranges::equal(run, shown.first(run.size()), {}, &Cell::attribute, &Cell::attribute);
  if (run.size() <= kShortStretch || recoloured) return {run.size(), true};
  const auto changes = FindChanges(run, shown);
  if (!changes) return {run.size(), false};
  if (changes->first > kShortStretch) return {changes->first, false};
  const size_t last = WidenOverOldGlyph(run, shown, changes->last);
  return {run.size() - last > kShortStretch ? NextCharacter(run, last) : run.size(), true};
}

// A control character, or a wide one without room, would move the console's cursor to another row.
std::u16string TextOf(Cells cells) {
  std::u16string text;
  for (size_t index = 0; index < cells.size(); index = NextCharacter(cells, index)) {
    const char16_t character = cells[index].character;
    const bool is_halved = index + 1 == cells.size() && IsDoubleWidthChar(character);
    text += character < u' ' || is_halved ? u' ' : character;
  }
  return text;
}

}  // namespace

void ConsoleWriter::WriteRow(int row, Cells wanted, Cells shown) {
  Ignore(console_.EnableCursor(&console_, false), "a cursor in the wrong state only looks untidy");
  Ignore(console_.SetCursorPosition(&console_, 0, row), "a cursor in the wrong state only looks untidy");
  cursor_ = {0, row};
  for (size_t column = 0; column < wanted.size();) {
    const Step step = ChooseStep(FirstRun(wanted.subspan(column)), shown.subspan(column));
    if (step.write) WritePiece({static_cast<int>(column), row}, wanted.subspan(column, step.cells));
    column += step.cells;
  }
}

void ConsoleWriter::WritePiece(Position start, Cells cells) {
  if (const Attribute attribute = cells.front().attribute; std::exchange(attribute_, attribute) != attribute)
    Ignore(console_.SetAttribute(&console_, attribute), "the console only looks different when it refuses");
  if (cursor_ != start)
    Ignore(console_.SetCursorPosition(&console_, start.column, start.row),
           "a cursor in the wrong state only looks untidy");
  const std::u16string text = TextOf(cells);
  Ignore(console_.OutputString(&console_, text.c_str()), "the console only looks different when it refuses");
  cursor_ = {start.column + static_cast<int>(cells.size()), start.row};
  // Consoles differ in how far a wide character moves their cursor.
  if (text.size() != cells.size()) cursor_.reset();
}

}  // namespace velk::textui
