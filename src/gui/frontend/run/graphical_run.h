// What a run of graphical setup holds while it lasts: the graphics mode, the pointer, the pictures, the fonts and the
// window.
#pragma once

#include <memory>

#include "base/status.h"
#include "uefi/graphics_output.h"

namespace velk::frontend {

// The first mode that is 1024 pixels wide, whatever its height. Without one the mode stays.
void SetGopMode1024(efi::GraphicsOutputProtocol& display);

class GraphicalRun {
 public:
  // kNotFound without a graphics output or without the board's pointer driver.
  static Result<std::unique_ptr<GraphicalRun>> Open();

  GraphicalRun() = default;
  GraphicalRun(const GraphicalRun&) = delete;
  GraphicalRun& operator=(const GraphicalRun&) = delete;
  // Also drops the run's state and leaves the screen black.
  ~GraphicalRun();
};

}  // namespace velk::frontend
