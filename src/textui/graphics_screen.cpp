#include "textui/graphics_screen.h"

namespace velk::textui {
namespace {

void (*clear_graphics_screen)() = nullptr;

}  // namespace

void ConnectClearGraphicsScreen(void (*clear)()) { clear_graphics_screen = clear; }

void ClearGraphicsScreen() {
  if (clear_graphics_screen) clear_graphics_screen();
}

}  // namespace velk::textui
