#include "gui/framework/input/overlay_picture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/events.h"

namespace velk::gui {

using graphics::Bitmap;
using graphics::IntRect;

// Calls `visit(caller's pixel, the picture's pixel or null)`. A point left of or above the window wraps to far beyond
// it.
template <typename Visit>
void OverlayPicture::ForEachPixel(const IntRect& window, const OverlayTransfer& transfer, Visit visit) {
  for (size_t row = 0; row < transfer.height; ++row) {
    const size_t y = transfer.screen_y + row - static_cast<size_t>(window.top);
    const auto pixels =
        std::cmp_less(y, picture_.height()) ? picture_.Row(static_cast<int>(y)) : std::span<graphics::Pixel>{};
    for (size_t column = 0; column < transfer.width; ++column) {
      const size_t x = transfer.screen_x + column - static_cast<size_t>(window.left);
      visit(transfer.buffer[row * transfer.stride + column], x < pixels.size() ? &pixels[x] : nullptr);
    }
  }
}

void OverlayPicture::Write(const IntRect& window, const OverlayTransfer& transfer) {
  const ScopedPriority guard{efi::Tpl::kNotify};
  FitTo(window);
  // A picture of the window's size is the window, wherever the keyboard believes that to be.
  const bool is_whole =
      std::cmp_equal(transfer.width, window.width()) && std::cmp_equal(transfer.height, window.height());
  const IntRect corner{static_cast<int>(transfer.screen_x), static_cast<int>(transfer.screen_y)};
  ForEachPixel(is_whole ? corner : window, transfer, [](efi::BltPixel given, graphics::Pixel* kept) {
    if (kept) *kept = std::bit_cast<graphics::Pixel>(given);
  });
  pending_visibility_ = true;
}

void OverlayPicture::Read(const IntRect& window, const OverlayTransfer& transfer) {
  const ScopedPriority guard{efi::Tpl::kNotify};
  ForEachPixel(window, transfer, [](efi::BltPixel& wanted, const graphics::Pixel* kept) {
    wanted = kept ? std::bit_cast<efi::BltPixel>(*kept) : efi::BltPixel{};
  });
}

void OverlayPicture::Reload(const IntRect& window, efi::PointerAdapterProtocol& keyboard) {
  Bitmap fresh = Bitmap::Create(window.width(), window.height()).value_or({});
  if (!fresh.empty())
    Ignore(keyboard.GetImage(&keyboard, reinterpret_cast<efi::BltPixel*>(fresh.pixels().data())),
           "the keyboard's last picture stays on the screen");
  const ScopedPriority guard{efi::Tpl::kNotify};
  picture_ = std::move(fresh);
  pending_visibility_ = true;
}

void OverlayPicture::Hide() {
  const ScopedPriority guard{efi::Tpl::kNotify};
  pending_visibility_ = false;
}

std::optional<OverlayPicture::Change> OverlayPicture::TakeChange() {
  const ScopedPriority guard{efi::Tpl::kNotify};
  const std::optional<bool> visible = std::exchange(pending_visibility_, std::nullopt);
  if (!visible) return std::nullopt;
  Bitmap copy = Bitmap::Create(picture_.width(), picture_.height()).value_or({});
  if (!copy.empty()) std::ranges::copy(picture_.pixels(), copy.pixels().begin());
  return Change{*visible, std::move(copy)};
}

void OverlayPicture::FitTo(const IntRect& window) {
  if (picture_.width() == window.width() && picture_.height() == window.height()) return;
  picture_ = Bitmap::Create(window.width(), window.height()).value_or({});
}

}  // namespace velk::gui
