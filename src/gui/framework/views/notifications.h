// What views tell each other through the tree, and what the pointer tells them.
#pragma once

#include <cstdint>

namespace velk::gui {

class CView;

enum NotifyCode : uint32_t {
  NOTIFY_LAYOUT_CHANGED = 3,
  NOTIFY_KEY_LEFT = 0x9006,
  NOTIFY_KEY_RIGHT = 0x9007,
  NOTIFY_KEY_UP = 0x9008,
  NOTIFY_KEY_DOWN = 0x9009,
  NOTIFY_SCROLL_INTO_VIEW = 0x900C,
  NOTIFY_KEY_NEXT = 0x900D,
  NOTIFY_COLLAPSE_ALL = 0x900E,
  NOTIFY_EXPAND_ALL = 0x900F,
  NOTIFY_KEY_PAGE_UP = 0x9010,
  NOTIFY_KEY_PAGE_DOWN = 0x9011,
  NOTIFY_KEY_HOME = 0x9012,
  NOTIFY_KEY_END = 0x9013,
  NOTIFY_FOCUS_IN = 0x10001,
  NOTIFY_FOCUS_OUT = 0x10002,
  NOTIFY_HOVER_IN = 0x10003,
  NOTIFY_HOVER_OUT = 0x10004,
  NOTIFY_REPAINT = 0x10009,
};

struct PointerEvent {
  // Relative to the view that got the event first. They are not converted when the event climbs the tree.
  int x = 0;
  int y = 0;
  // The view under the pointer, if any.
  CView* hit = nullptr;
  // On the screen, whichever view the event reaches.
  int screen_x = 0;
  int screen_y = 0;
};

}  // namespace velk::gui
