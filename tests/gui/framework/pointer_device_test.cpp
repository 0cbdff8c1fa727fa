/*
 * Opens the pointer device on a simulated board driver and checks that it reports a state just
 * when something has changed. The screen must be attached before the device is opened, because the
 * driver's area is taken from its size.
 */
#include "gui/framework/input/pointer_device.h"

#include <gtest/gtest.h>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/screen/toolkit.h"
#include "simulator/firmware.h"
#include "simulator/pointer.h"

namespace velk::gui {
namespace {

using enum efi::PointerButton;

TEST(PointerDeviceTest, NeedsTheBoardsDriver) {
  const sim::Firmware firmware;
  EXPECT_EQ(CPointerDevice::Open().status(), Status::kNotFound);
}

TEST(PointerDeviceTest, ReportsOnlyChangesAndNothingWhileItIsHidden) {
  sim::Firmware firmware;
  sim::Pointer pointer;
  const Toolkit toolkit;
  firmware.display.SetModes({{800, 600}});
  GetScreenBuffer().Attach(firmware.display.protocol());
  CPointerDevice device = *CPointerDevice::Open();
  EXPECT_EQ(std::tuple(pointer.area_width, pointer.area_height, pointer.use),
            std::tuple(800u, 600u, efi::PointerUse::kActive));
  EXPECT_EQ(device.ReadState(), std::nullopt);

  pointer.Press();
  // The pointer has not been moved, so it is still in the middle of the 800 by 600 screen.
  EXPECT_EQ(device.ReadState(), (PointerState{{400, 300}, kLeft}));
  EXPECT_EQ(device.ReadState(), std::nullopt);

  // Not yet read when the device is hidden, so the change must be held back and reported after the
  // resume, with the button still down.
  pointer.MoveTo(7, 8);
  device.Hide();
  EXPECT_TRUE(pointer.hidden);
  EXPECT_EQ(device.ReadState(), std::nullopt);
  device.Resume();
  EXPECT_FALSE(pointer.hidden);
  EXPECT_EQ(device.ReadState(), (PointerState{{7, 8}, kLeft}));
}

}  // namespace
}  // namespace velk::gui
