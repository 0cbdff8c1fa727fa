// Lends the screen to a program that draws on its own.
#pragma once

#include "boot/display/screen.h"

namespace velk::frontend {

// Hides the pointer. At the end of the scope the graphics mode, the picture and the pointer are back.
class [[nodiscard]] ScreenHandover {
 public:
  ScreenHandover();
  ScreenHandover(const ScreenHandover&) = delete;
  ScreenHandover& operator=(const ScreenHandover&) = delete;
  ~ScreenHandover();

 private:
  boot::Resolution resolution_;
};

}  // namespace velk::frontend
