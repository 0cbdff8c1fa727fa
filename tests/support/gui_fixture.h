// A test with the toolkit's window open on the simulated display, and the shipped fonts loaded.
#pragma once

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/screen/toolkit.h"
#include "gui/framework/text/typeface_table.h"
#include "gui/framework/views/view.h"
#include "simulator/firmware.h"
#include "simulator/pointer.h"

namespace velk::test {

// Loads the fonts of the firmware volume into `fonts` and opens the window on the display.
void OpenWindow(sim::Firmware& firmware, gui::TypefaceTable& fonts);

class GuiTest : public testing::Test {
 protected:
  GuiTest();
  ~GuiTest() override;

  // Where pages go.
  static gui::CView& Page();

  // Passes of the main loop: enough to handle waiting input and paint what comes of it, or for that much virtual time.
  static void Settle();
  void RunFor(Duration duration);

  // Each settles afterwards.
  void Press(sim::Key key);
  void Click(int x, int y);

  // What the display shows once everything has settled.
  graphics::Bitmap Screen();
  // The same after every view has been rendered and composed afresh.
  graphics::Bitmap RepaintedScreen();

  sim::Firmware firmware_;
  sim::Pointer pointer_;
  gui::CImageCache pictures_;
  gui::Toolkit toolkit_;
  gui::TypefaceTable fonts_;
  gui::KeyboardOverlay keyboard_;
};

}  // namespace velk::test
