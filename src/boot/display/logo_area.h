// The part of the screen that the pictures of the logo screen cover, which the operating system is later shown.
#pragma once

#include "boot/display/screen.h"

namespace velk::boot {

// While one lives, placed pictures are the logo screen's: the first starts the logo area, each further one grows it,
// and in native logo mode they are fitted to the screen.
class LogoImageDrawing {
 public:
  LogoImageDrawing();
  LogoImageDrawing(const LogoImageDrawing&) = delete;
  LogoImageDrawing& operator=(const LogoImageDrawing&) = delete;
  ~LogoImageDrawing();

  static bool Active();

 private:
  LogoAreaRecord& record_;
};

// Adds a picture's rectangle to the logo area, if a `LogoImageDrawing` lives.
void TrackLogoArea(const ScreenRect& drawn);

ScreenRect LogoArea();

}  // namespace velk::boot
