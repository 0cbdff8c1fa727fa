/*
 * Keeps the pointer hidden for as long as the object lives, and at its end puts the graphics mode
 * back and has the whole screen drawn again.
 */
#include "gui/frontend/pages/screen_handover.h"

#include "boot/display/graphics_mode.h"
#include "engine/startup_state.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/screen_surface.h"

namespace velk::frontend {

// The resolution is noted now because the mode may have changed by the time the destructor needs
// it.
ScreenHandover::ScreenHandover()
    : resolution_{static_cast<uint32_t>(gui::GetScreenWidth()), static_cast<uint32_t>(gui::GetScreenHeight())} {
  if (auto* pointer = gui::GetGuiContext().GetPointerDevice()) pointer->Hide();
}

// The views still hold the picture, so nothing has to be saved.
ScreenHandover::~ScreenHandover() {
  engine::SetStartupPhase(engine::STARTUP_PHASE_GRAPHICAL);
  Ignore(boot::SetClosestGraphicsMode(resolution_), "the screen keeps working in the mode that it has");
  // Comes after the mode is set, so that the redraw meets the final mode.
  gui::GetScreenSurface().InvalidateAll();
  if (auto* pointer = gui::GetGuiContext().GetPointerDevice()) pointer->Resume();
}

}  // namespace velk::frontend
