// The pixels that the on-screen keyboard draws, kept apart from the views because it may draw at any moment.
#pragma once

#include <cstddef>
#include <optional>

#include "graphics/bitmap.h"
#include "uefi/board/pointer_adapter.h"

namespace velk::gui {

// A rectangle of a caller's pixels, and its place on the screen.
struct OverlayTransfer {
  efi::BltPixel* buffer;
  size_t screen_x;
  size_t screen_y;
  size_t width;
  size_t height;
  // Pixels from row to row of the buffer.
  size_t stride;
};

// Every operation shuts out timers while it works. `window` is the keyboard's place on the screen; what lies outside it
// is not written, and reads as 0.
class OverlayPicture {
 public:
  struct Change {
    bool visible;
    graphics::Bitmap picture;
  };

  void Write(const graphics::IntRect& window, const OverlayTransfer& transfer);
  void Read(const graphics::IntRect& window, const OverlayTransfer& transfer);
  // Has the keyboard fill the whole picture.
  void Reload(const graphics::IntRect& window, efi::PointerAdapterProtocol& keyboard);
  void Hide();

  // What has happened since the last call, with a copy of the picture.
  std::optional<Change> TakeChange();

 private:
  void FitTo(const graphics::IntRect& window);
  template <typename Visit>
  void ForEachPixel(const graphics::IntRect& window, const OverlayTransfer& transfer, Visit visit);

  // Holds colours, not premultiplied pixels.
  graphics::Bitmap picture_;
  std::optional<bool> pending_visibility_;
};

}  // namespace velk::gui
