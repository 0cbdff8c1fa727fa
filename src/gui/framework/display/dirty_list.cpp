#include "gui/framework/display/dirty_list.h"

#include <algorithm>
#include <utility>

namespace velk::gui {
namespace {

using graphics::IntRect;

void Absorb(IntRect& grown, std::span<IntRect> later_entries) {
  for (IntRect& entry : later_entries) {
    if (entry.Intersects(grown)) grown = grown.Joined(std::exchange(entry, {}));
  }
}

}  // namespace

void DirtyList::Add(const IntRect& area, const IntRect& screen) {
  const auto entries = std::span{rects_}.first(count_);
  const auto overlap = std::ranges::find_if(entries, [&](const IntRect& entry) { return entry.Intersects(area); });
  if (overlap != entries.end()) {
    *overlap = overlap->Joined(area);
    Absorb(*overlap, {overlap + 1, entries.end()});
  } else if (count_ < kCapacity) {
    rects_[count_++] = area;
  } else {
    rects_.front() = screen;
    count_ = 1;
  }
}

}  // namespace velk::gui
