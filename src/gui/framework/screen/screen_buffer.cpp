#include "gui/framework/screen/screen_buffer.h"

#include <utility>

#include "gui/framework/screen/screen_factors.h"

namespace velk::gui {

using graphics::Bitmap;
using graphics::IntRect;

void CScreenBuffer::Attach(efi::GraphicsOutputProtocol& device) {
  device_ = &device;
  saved_ = {};
  const IntRect screen = GetModeRect();
  SetScreenSize(screen.width(), screen.height());
}

void CScreenBuffer::BlitRects(std::span<const IntRect> rects, const Bitmap& picture) const {
  for (const IntRect& rect : rects) {
    const IntRect shown = rect.Intersection(picture.bounds()).Intersection(GetModeRect());
    // A device that refuses has nobody to tell, and the next change tries again.
    if (!shown.IsEmpty())
      Ignore(Transfer(efi::BltOperation::kBufferToVideo, shown, picture),
             "the next frame copies the same rectangles again");
  }
}

void CScreenBuffer::SaveScreen() {
  saved_ = {};
  const IntRect screen = GetModeRect();
  auto copy = Bitmap::Create(screen.width(), screen.height());
  // The device writes the pixels, past any record of their cover.
  if (copy) copy->ForgetCover();
  if (copy && Succeeded(Transfer(efi::BltOperation::kVideoToBuffer, screen, *copy))) saved_ = std::move(*copy);
}

void CScreenBuffer::RestoreScreen() const {
  const IntRect whole = saved_.bounds();
  BlitRects({&whole, 1}, saved_);
}

IntRect CScreenBuffer::GetModeRect() const {
  if (!device_) return {};
  const auto& mode = *device_->mode->info;
  return {0, 0, static_cast<int>(mode.horizontal_resolution), static_cast<int>(mode.vertical_resolution)};
}

Status CScreenBuffer::Transfer(efi::BltOperation operation, const IntRect& rect, const Bitmap& picture) const {
  auto* pixels = reinterpret_cast<efi::BltPixel*>(const_cast<graphics::Pixel*>(picture.pixels().data()));
  const auto x = static_cast<size_t>(rect.left);
  const auto y = static_cast<size_t>(rect.top);
  return device_->Blt(device_, pixels, operation, x, y, x, y, static_cast<size_t>(rect.width()),
                      static_cast<size_t>(rect.height()), picture.row_bytes());
}

CScreenBuffer& GetScreenBuffer() {
  static CScreenBuffer buffer;
  return buffer;
}

}  // namespace velk::gui
