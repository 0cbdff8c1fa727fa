// Whole-screen operations on the graphics output in use. Without one they do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/status.h"
#include "boot/display_data.h"
#include "graphics/bitmap.h"
#include "graphics/colour.h"

namespace velk::boot {

inline Resolution SizeOf(const graphics::Bitmap& image) {
  return {static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height())};
}

std::optional<Resolution> GetScreenResolution();

// Fills the screen with black.
void ClearGraphicsScreen();

// Only while the logo is shown. `colour` is 0x00RRGGBB.
void FillScreenRect(const ScreenRect& rect, graphics::Colour colour);

// Copies from and to the screen, whether or not the logo is shown. Captured pixels have no meaningful alpha.
Result<graphics::Bitmap> CaptureScreenRect(const ScreenRect& rect);
Result<graphics::Bitmap> CaptureScreen();
void PutScreenRect(const graphics::Bitmap& image, size_t source_x, size_t source_y, const ScreenRect& destination);
void PutScreen(const graphics::Bitmap& screen);

}  // namespace velk::boot
