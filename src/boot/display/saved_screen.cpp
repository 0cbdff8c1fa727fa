#include "boot/display/saved_screen.h"

#include "boot/display/bgrt.h"
#include "boot/display/console_refresh.h"
#include "boot/display/display_state.h"
#include "boot/display/graphics_mode.h"
#include "boot/display/screen.h"
#include "platform/firmware.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

using graphics::Bitmap;

void ReturnToSavedScreen(const Bitmap& saved) {
  if (efi::ConsoleControlProtocol* control = ConsoleControl()) {
    Ignore(control->SetMode(control, efi::ConsoleScreenMode::kGraphics),
           "the screen keeps working in the mode that it has");
  }
  if (GetScreenResolution() != SizeOf(saved))
    Ignore(SetClosestGraphicsMode(SizeOf(saved)), "the screen keeps working in the mode that it has");
  PutScreen(saved);
}

void ReturnToText() {
  textui::ForgetShadow();
  ClearGraphicsScreen();
  InvalidateBgrt();
  RefreshPostConsoleMode();
}

}  // namespace

Bitmap SaveGraphicsScreen() {
  if (LocateGraphicsOutput() == nullptr || !LogoShown()) return {};
  return CaptureScreen().value_or({});
}

void RestoreGraphicsScreen(Bitmap saved) {
  if (!saved.empty()) ReturnToSavedScreen(saved);
  if (SystemTable().con_out != nullptr && (!LogoShown() || GraphicsOutput() == nullptr)) ReturnToText();
}

}  // namespace velk::boot
