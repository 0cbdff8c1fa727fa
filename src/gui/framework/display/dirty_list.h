// The parts of the screen that must be composed again, merged so that they stay few.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "graphics/geometry.h"

namespace velk::gui {

class DirtyList {
 public:
  static constexpr size_t kCapacity = 40;

  // `area` lies on `screen`, which replaces the whole list when that overflows.
  void Add(const graphics::IntRect& area, const graphics::IntRect& screen);

  // Entries may overlap. One that was merged into another is empty.
  std::span<const graphics::IntRect> rects() const { return std::span{rects_}.first(count_); }

 private:
  std::array<graphics::IntRect, kCapacity> rects_;
  size_t count_ = 0;
};

}  // namespace velk::gui
