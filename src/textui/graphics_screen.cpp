#include "textui/graphics_screen.h"

#include "textui/screen/text_state.h"

namespace velk::textui {

void ConnectClearGraphicsScreen(void (*clear)()) { TextScreenState().clear_graphics_screen = clear; }

void ClearGraphicsScreen() {
  if (const auto clear = TextScreenState().clear_graphics_screen) clear();
}

}  // namespace velk::textui
