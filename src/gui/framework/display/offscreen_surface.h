// The bitmaps that views render into, and the count of their memory.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/bitmap.h"

namespace velk::gui {

class OffscreenSurface {
 public:
  explicit OffscreenSurface(graphics::Bitmap bitmap);
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;
  ~OffscreenSurface();

  graphics::Bitmap& bitmap() { return bitmap_; }

 private:
  graphics::Bitmap bitmap_;
};

// Transparent. Null for a side of 0 or less, and when there is no memory for it.
std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int width, int height);

// In bytes, of all surfaces that exist.
uint64_t GetPixelMemoryInUse();

}  // namespace velk::gui
