// A simulated display with the logo screen up, and plain pictures to put on it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "boot/display/display_state.h"
#include "boot/display/screen.h"
#include "graphics/decoders/bmp.h"
#include "simulator/firmware.h"
#include "support/fresh_startup.h"

namespace velk::boot {

inline void PrintTo(const ScreenRect& rect, std::ostream* out) {
  *out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

inline std::vector<std::byte> WhiteBmp(uint32_t width, uint32_t height) {
  const graphics::BmpHeader header{
      .pixel_offset = sizeof(graphics::BmpHeader), .width = width, .height = height, .bits_per_pixel = 24};
  std::vector<std::byte> file{std::from_range, BytesOf(header)};
  file.resize(file.size() + header.Stride() * height, std::byte{0xFF});
  return file;
}

class DisplayTest : public testing::Test {
 protected:
  DisplayTest() {
    LocateGraphicsOutput();
    Display().logo_shown = 1;
  }

  // The smallest rectangle around everything that is not black.
  ScreenRect Lit() const {
    graphics::BasicRect<size_t> lit;
    const size_t width = display_.width();
    for (size_t i = 0; const efi::BltPixel pixel : display_.pixels()) {
      if (pixel != efi::BltPixel{}) lit = lit.Joined(lit.FromSize(i % width, i / width, 1, 1));
      ++i;
    }
    return {lit.left, lit.top, lit.width(), lit.height()};
  }

  Resolution CurrentResolution() const { return {display_.width(), display_.height()}; }

  sim::Firmware firmware_;
  sim::Display& display_ = firmware_.display;
  test::FreshStartup fresh_startup_;
};

}  // namespace velk::boot
