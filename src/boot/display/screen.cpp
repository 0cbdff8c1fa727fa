#include "boot/display/screen.h"

#include <algorithm>
#include <bit>

#include "boot/display/display_state.h"

namespace velk::boot {
namespace {

using graphics::Bitmap;

constexpr graphics::Colour kScreenBlack = 0x000000;

// The protocol has one buffer parameter for both directions, so it cannot be const.
efi::BltPixel* BltBufferOf(const Bitmap& bitmap) {
  return reinterpret_cast<efi::BltPixel*>(const_cast<graphics::Pixel*>(bitmap.pixels().data()));
}

ScreenRect WholeScreen() {
  const Resolution screen = GetScreenResolution().value_or(Resolution{});
  return {0, 0, screen.width, screen.height};
}

void Fill(const ScreenRect& rect, graphics::Colour colour) {
  efi::GraphicsOutputProtocol* output = GraphicsOutput();
  if (output == nullptr || rect.width == 0 || rect.height == 0) return;
  auto pixel = std::bit_cast<efi::BltPixel>(colour);
  Ignore(output->Blt(output, &pixel, efi::BltOperation::kVideoFill, 0, 0, rect.x, rect.y, rect.width, rect.height, 0),
         "a picture that cannot be drawn leaves the screen as it was");
}

}  // namespace

std::optional<Resolution> GetScreenResolution() {
  const efi::GraphicsOutputProtocol* output = GraphicsOutput();
  if (output == nullptr) return std::nullopt;
  return Resolution{output->mode->info->horizontal_resolution, output->mode->info->vertical_resolution};
}

void ClearGraphicsScreen() { Fill(WholeScreen(), kScreenBlack); }

void FillScreenRect(const ScreenRect& rect, graphics::Colour colour) {
  if (LogoShown()) Fill(rect, colour);
}

Result<Bitmap> CaptureScreenRect(const ScreenRect& rect) {
  efi::GraphicsOutputProtocol* output = GraphicsOutput();
  if (output == nullptr) return Status::kUnsupported;
  Bitmap capture = TRY(Bitmap::Create(static_cast<int>(rect.width), static_cast<int>(rect.height)));
  TRY(output->Blt(output, BltBufferOf(capture), efi::BltOperation::kVideoToBuffer, rect.x, rect.y, 0, 0, rect.width,
                  rect.height, capture.row_bytes()));
  return capture;
}

Result<Bitmap> CaptureScreen() { return CaptureScreenRect(WholeScreen()); }

void PutScreenRect(const Bitmap& image, size_t source_x, size_t source_y, const ScreenRect& destination) {
  efi::GraphicsOutputProtocol* output = GraphicsOutput();
  if (output == nullptr || image.empty()) return;
  Ignore(output->Blt(output, BltBufferOf(image), efi::BltOperation::kBufferToVideo, source_x, source_y, destination.x,
                     destination.y, destination.width, destination.height, image.row_bytes()),
         "a picture that cannot be drawn leaves the screen as it was");
}

void PutScreen(const Bitmap& screen) {
  const Resolution saved = SizeOf(screen);
  const Resolution current = GetScreenResolution().value_or(Resolution{});
  PutScreenRect(screen, 0, 0, {0, 0, std::min(saved.width, current.width), std::min(saved.height, current.height)});
}

}  // namespace velk::boot
