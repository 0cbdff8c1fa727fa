#include "textui/screen/text_screen.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/text_mode.h"
#include "textui/screen/console_writer.h"
#include "textui/screen/text_state.h"

namespace velk::textui {
namespace {

struct RowRange {
  int first;
  int last;
};

constexpr Cell kUnknownCell{.character = 0, .attribute = 0};

constexpr TextScreenBuffer Filled(Cell cell) {
  TextScreenBuffer cells;
  cells.fill(cell);
  return cells;
}

// The working buffer, the shadow of what the console shows, and the rows that may differ. There is one console, and
// the start-up services' members that other drivers call without a context draw on it: the image is a part of the
// text state, which lasts as long as the driver.
struct ScreenImage {
  TextScreenBuffer working = Filled(kUnknownCell);
  TextScreenBuffer shadow = Filled(kUnknownCell);
  std::optional<RowRange> dirty_rows;
};

ScreenImage& Image() { return TextScreenState().Get<ScreenImage>(); }

efi::SimpleTextOutputProtocol* Console() { return SystemTable().con_out; }

}  // namespace

std::span<Cell> ScreenCells() { return std::span{Image().working}.first(Rows() * Columns()); }

std::span<const Cell> ShadowCells() { return std::span{Image().shadow}.first(Rows() * Columns()); }

void AllocateScreenBuffers() {
  ClearTextScreen();
  ForgetShadow();
}

void ForgetShadow() { Image().shadow.fill(kUnknownCell); }

void ClearTextScreen() { Image().working.fill(Cell{}); }

void ClearConsole() {
  auto* console = Console();
  if (!console) return;
  Ignore(console->EnableCursor(console, false), "a cursor in the wrong state only looks untidy");
  Ignore(console->SetAttribute(console, kLightGray), "the console only looks different when it refuses");
  Ignore(console->ClearScreen(console), "the console only looks different when it refuses");
  Image().shadow.fill(Cell{});
}

void ClearScreenAndConsole() {
  ClearTextScreen();
  ClearConsole();
  MarkWholeScreenDirty();
}

Status SetConsoleTextMode() {
  auto* console = Console();
  if (!console) return Status::kSuccess;
  Ignore(console->Reset(console, false), "keys left over from before only reach the next read");
  Image().shadow.fill(Cell{});
  if (Succeeded(SelectTextMode(*console, engine::ScreenColumns(), engine::ScreenRows()))) return Status::kSuccess;
  engine::SetScreenSize(engine::kFallbackScreenRows, engine::kFallbackScreenColumns);
  return console->SetMode(console, 0);
}

void MarkScreenRowsDirty(int top, int bottom) {
  std::optional<RowRange>& dirty = Image().dirty_rows;
  const RowRange known = dirty.value_or(RowRange{top, bottom});
  dirty = {std::min(known.first, top), std::max(known.last, bottom)};
}

void MarkWholeScreenDirty() { MarkScreenRowsDirty(0, Rows() - 1); }

void FlushScreenBuffer() {
  // A timed box flushes from its timer, which must not come between a row and its entry in the shadow.
  const ScopedPriority no_timers{std::max(CurrentPriority(), efi::Tpl::kCallback)};
  ScreenImage& screen = Image();
  if (!screen.dirty_rows || !Console() || screen.dirty_rows->first >= Rows()) return;
  const auto [first, last] = std::minmax(screen.dirty_rows->first, screen.dirty_rows->last);
  ConsoleWriter writer{*Console()};
  for (int row = std::max(first, 0); row <= std::min(last, Rows() - 1); ++row) {
    const auto wanted = std::span{screen.working}.subspan(CellIndex({0, row}), Columns());
    const auto shown = std::span{screen.shadow}.subspan(CellIndex({0, row}), Columns());
    if (std::ranges::equal(wanted, shown)) continue;
    // Writing the bottom-right cell would make the console scroll.
    writer.WriteRow(row, wanted.first(row == Rows() - 1 ? Columns() - 1 : Columns()), shown);
    std::ranges::copy(wanted, shown.begin());
  }
  screen.dirty_rows.reset();
}

SavedTextScreen SaveTextScreen() { return SavedTextScreen{new (std::nothrow) TextScreenBuffer{Image().working}}; }

void RestoreTextScreen(SavedTextScreen saved) {
  if (!saved) return;
  Image().working = *saved;
  ForgetShadow();
  MarkWholeScreenDirty();
  FlushScreenBuffer();
}

void RestoreTextArea(const SavedTextScreen& saved, Area area) {
  if (!saved) return;
  TextScreenBuffer& working = Image().working;
  for (int row = std::max(area.row, 0); row <= std::min(area.last_row(), Rows() - 1); ++row) {
    for (int column = std::max(area.column, 0); column <= std::min(area.last_column(), Columns() - 1); ++column)
      working[CellIndex({column, row})] = (*saved)[CellIndex({column, row})];
  }
  MarkScreenRowsDirty(area.row, area.last_row());
}

}  // namespace velk::textui
