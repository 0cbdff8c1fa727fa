// The small numbers that keys and pointer events are turned into before a control or the graphical loop acts on them.
#pragma once

#include <cstdint>

namespace velk::engine {

enum ActionCode : uint32_t {
  ACTION_NONE = 0,
  ACTION_LEFT = 1,
  ACTION_RIGHT = 2,
  ACTION_UP = 3,
  ACTION_DOWN = 4,
  ACTION_PAGE_UP = 5,
  ACTION_PAGE_DOWN = 6,
  ACTION_NEXT = 7,
  ACTION_PREVIOUS = 8,
  ACTION_SELECT = 9,
  ACTION_PLUS = 10,
  ACTION_MINUS = 11,
  ACTION_BACKSPACE = 12,
  ACTION_ESCAPE = 13,
  ACTION_ALPHA = 14,
  ACTION_NUMERIC = 15,
  ACTION_LETTER_K = 16,
  ACTION_LETTER_M = 17,
  ACTION_HOME = 18,
  ACTION_END = 19,
  ACTION_POINTER_2 = 20,
  ACTION_POINTER_6 = 21,
  ACTION_POINTER_9 = 22,
  ACTION_SPACE = 24,
  ACTION_RELOAD = 25,  // No input gives this: the graphical front-end sends it to its own widgets.
};

// What happened to the pointer. The pointer driver fixes the meanings; we know each number only by its action.
enum class PointerEventKind : uint32_t {
  kNone = 0,
  kEscape = 1,
  kPointer2 = 2,
  kSelect = 4,
  kPointer6 = 6,
  kPointer9 = 9,
};

// A pointer event on the text screen, placed in cells.
struct PointerEvent {
  uint32_t row = 0;
  uint32_t column = 0;
  PointerEventKind kind = PointerEventKind::kNone;
};

}  // namespace velk::engine
