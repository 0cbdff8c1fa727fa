// What a run of graphical setup holds while it lasts: the toolkit with the window, the graphics mode, the pointer, the
// pictures and the fonts.
#pragma once

#include <memory>
#include <utility>

#include "base/status.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/screen/toolkit.h"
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

  GraphicalRun(SetupRun& run, std::unique_ptr<gui::Toolkit> toolkit) : run_{run}, toolkit_{std::move(toolkit)} {}
  GraphicalRun(const GraphicalRun&) = delete;
  GraphicalRun& operator=(const GraphicalRun&) = delete;
  // Also drops the run's parts, before the window that their views stand in, and leaves the screen black.
  ~GraphicalRun();

 private:
  SetupRun& run_;
  // Outlasts the fonts and the keyboard, which its views use.
  std::unique_ptr<gui::Toolkit> toolkit_;
  gui::TypefaceTable fonts_;
  gui::KeyboardOverlay keyboard_;
};

}  // namespace velk::frontend
