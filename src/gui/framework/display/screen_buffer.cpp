#include "gui/framework/display/screen_buffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "base/sort.h"
#include "gui/framework/display/dirty_list.h"
#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

using graphics::Bitmap;
using graphics::IntRect;

// What one call of the device costs besides its pixels, counted in pixels, as the emulated machine's firmware takes.
constexpr int64_t kPixelsPerCopy = 32 * 1024;

int64_t AreaOf(const IntRect& rect) { return int64_t{rect.width()} * rect.height(); }

// A copy and the pixels of the rectangles that it stands for: what it copies beyond those is waste.
struct PlannedCopy {
  IntRect rect;
  int64_t parts = 0;
};

// How much a joined copy may grow over its parts, as a fraction: far-apart parts are copied apart even where one call
// would take less time, for their copies would be mostly pixels that did not change.
constexpr int64_t kMostGrowthNumerator = 3;
constexpr int64_t kMostGrowthDenominator = 2;

bool IsWorthJoining(const PlannedCopy& first, const PlannedCopy& second) {
  const int64_t joined = AreaOf(first.rect.Joined(second.rect));
  const int64_t parts = first.parts + second.parts;
  return joined < AreaOf(first.rect) + AreaOf(second.rect) + kPixelsPerCopy &&
         joined * kMostGrowthDenominator <= parts * kMostGrowthNumerator;
}

PlannedCopy Joined(const PlannedCopy& first, const PlannedCopy& second) {
  return {.rect = first.rect.Joined(second.rect), .parts = first.parts + second.parts};
}

// The rectangles of one frame on `bounds`, joined wherever one copy costs less than two and copies little that did
// not change, and ordered from the top: the screen then changes in one sweep downward, in as few calls as pay. It
// takes no memory, for it runs at every frame.
class CopyPlan {
 public:
  CopyPlan(std::span<const IntRect> rects, const IntRect& bounds) {
    for (const IntRect& rect : rects) Add(rect.Intersection(bounds));
    SortStablyBy(copies(), [](const PlannedCopy& copy) { return copy.rect.top; });
  }

  std::span<PlannedCopy> copies() { return std::span{copies_}.first(count_); }

 private:
  static constexpr size_t kCapacity = DirtyList::kCapacity;

  void Add(const IntRect& rect) {
    if (rect.IsEmpty()) return;
    PlannedCopy copy{.rect = rect, .parts = AreaOf(rect)};
    // A grown rectangle may now be worth joining to one that it was not worth joining before.
    for (size_t index = 0; index < count_;) {
      if (IsWorthJoining(copy, copies_[index]) || (count_ == kCapacity && index == count_ - 1)) {
        copy = Joined(copy, copies_[index]);
        copies_[index] = copies_[--count_];
        index = 0;
      } else {
        ++index;
      }
    }
    copies_[count_++] = copy;
  }

  std::array<PlannedCopy, kCapacity> copies_;
  size_t count_ = 0;
};

}  // namespace

void CScreenBuffer::Attach(efi::GraphicsOutputProtocol& device) {
  device_ = &device;
  saved_ = {};
  const IntRect screen = GetModeRect();
  factors_ = ScreenFactors::Of(screen.width(), screen.height());
}

void CScreenBuffer::BlitRects(std::span<const IntRect> rects, const Bitmap& picture) const {
  // A device that refuses has nobody to tell, and the next change tries again.
  CopyPlan plan{rects, picture.bounds().Intersection(GetModeRect())};
  for (const PlannedCopy& copy : plan.copies())
    Ignore(Transfer(efi::BltOperation::kBufferToVideo, copy.rect, picture),
           "the next frame copies the same rectangles again");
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

}  // namespace velk::gui
