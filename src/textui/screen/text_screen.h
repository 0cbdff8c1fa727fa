// The image of the text screen that everything is drawn into, and its way to the console. Drawing never talks to the
// console: whoever draws marks the rows as dirty, and flushes when they are to be seen.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "base/status.h"
#include "engine/startup_state.h"
#include "textui/screen/cells.h"

namespace velk::textui {

// Row after row. A screen smaller than the largest uses the first cells, in rows of its own length.
using TextScreenBuffer = std::array<Cell, engine::kMaxScreenRows * engine::kMaxScreenColumns>;

inline int Rows() { return static_cast<int>(engine::ScreenRows()); }
inline int Columns() { return static_cast<int>(engine::ScreenColumns()); }
inline int CellIndex(Position position) { return position.row * Columns() + position.column; }

// The cells in use of the working buffer, and of the shadow, which holds what the console shows.
std::span<Cell> ScreenCells();
std::span<const Cell> ShadowCells();

// Starts over with a blank working buffer, and a shadow that differs from it everywhere.
void AllocateScreenBuffers();
void ClearTextScreen();
// For when something else has drawn over the console: the next flush of any row writes it whole.
void ForgetShadow();

// Hides the cursor and blanks the console. The working buffer stays as it is.
void ClearConsole();
void ClearScreenAndConsole();

// Selects the console mode that has the screen's size; failing that, the first mode and the fallback size.
Status SetConsoleTextMode();

void MarkScreenRowsDirty(int top, int bottom);
void MarkWholeScreenDirty();

// Sends what has changed in the dirty rows, and leaves the cursor hidden. Without a console the rows stay dirty.
void FlushScreenBuffer();

// Null when there was no memory for it; the functions below then do nothing.
using SavedTextScreen = std::unique_ptr<TextScreenBuffer>;

SavedTextScreen SaveTextScreen();
// Rewrites the whole console, whatever it is thought to show.
void RestoreTextScreen(SavedTextScreen saved);
// Puts part of a saved screen back into the working buffer, and marks its rows as dirty.
void RestoreTextArea(const SavedTextScreen& saved, Area area);

}  // namespace velk::textui
