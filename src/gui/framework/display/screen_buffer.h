// The toolkit's door to the graphics device.
#pragma once

#include <span>

#include "graphics/bitmap.h"
#include "gui/framework/display/screen_factors.h"
#include "uefi/graphics_output.h"

namespace velk::gui {

// Everything here does nothing until a device is attached.
class CScreenBuffer {
 public:
  // Takes the screen size and factors from the device's current mode, and forgets the saved screen.
  void Attach(efi::GraphicsOutputProtocol& device);
  efi::GraphicsOutputProtocol* GetDevice() const { return device_; }
  const ScreenFactors& factors() const { return factors_; }

  // Copies those parts of `picture` to the same places on the screen, from the top down, in as few calls as pay.
  void BlitRects(std::span<const graphics::IntRect> rects, const graphics::Bitmap& picture) const;

  // Around programs that draw on their own. Without memory nothing is saved. If the mode has changed in between, the
  // part that lies in both is restored.
  void SaveScreen();
  void RestoreScreen() const;

 private:
  graphics::IntRect GetModeRect() const;
  Status Transfer(efi::BltOperation operation, const graphics::IntRect& rect, const graphics::Bitmap& picture) const;

  efi::GraphicsOutputProtocol* device_ = nullptr;
  graphics::Bitmap saved_;
  ScreenFactors factors_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CScreenBuffer& GetScreenBuffer();

}  // namespace velk::gui
