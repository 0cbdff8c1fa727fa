#include "gui/framework/display/offscreen_surface.h"

#include <utility>

namespace velk::gui {
namespace {

// Counts every surface that exists, whichever run made it.
uint64_t g_PixelMemoryInUse = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's count

}  // namespace

OffscreenSurface::OffscreenSurface(graphics::Bitmap bitmap) : bitmap_{std::move(bitmap)} {
  g_PixelMemoryInUse += bitmap_.size_bytes();
}

OffscreenSurface::~OffscreenSurface() { g_PixelMemoryInUse -= bitmap_.size_bytes(); }

std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int width, int height) {
  auto bitmap = graphics::Bitmap::Create(width, height);
  return bitmap ? std::make_unique<OffscreenSurface>(std::move(*bitmap)) : nullptr;
}

uint64_t GetPixelMemoryInUse() { return g_PixelMemoryInUse; }

}  // namespace velk::gui
