#include "textui/graphics_screen.h"

namespace velk::textui {
namespace {

// Connected once by the driver, before anything is drawn.
void (*clear_graphics_screen)() = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): a connection

}  // namespace

void ConnectClearGraphicsScreen(void (*clear)()) { clear_graphics_screen = clear; }

void ClearGraphicsScreen() {
  if (clear_graphics_screen) clear_graphics_screen();
}

}  // namespace velk::textui
