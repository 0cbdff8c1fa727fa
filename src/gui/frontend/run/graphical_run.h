// What a run of graphical setup holds while it lasts: the graphics mode, the pointer, the pictures, the fonts and the
// window.
#pragma once

#include <memory>

#include "base/status.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/text/typeface_table.h"
#include "gui/frontend/items/setup_run.h"
#include "uefi/graphics_output.h"

namespace velk::frontend {

// The first mode that is 1024 pixels wide, whatever its height. Without one the mode stays.
void SetGopMode1024(efi::GraphicsOutputProtocol& display);

class GraphicalRun {
 public:
  // kNotFound without a graphics output or without the board's pointer driver.
  static Result<std::unique_ptr<GraphicalRun>> Open(SetupRun& run);

  explicit GraphicalRun(SetupRun& run) : run_{run} {}
  GraphicalRun(const GraphicalRun&) = delete;
  GraphicalRun& operator=(const GraphicalRun&) = delete;
  // Also drops the run's parts, before the window that their views stand in, and leaves the screen black.
  ~GraphicalRun();

 private:
  SetupRun& run_;
  gui::TypefaceTable fonts_;
  gui::KeyboardOverlay keyboard_;
};

}  // namespace velk::frontend
