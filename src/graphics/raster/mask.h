// How much of each pixel a shape covers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/buffer.h"
#include "graphics/geometry.h"

namespace velk::graphics {

constexpr uint8_t MultiplyCoverage(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// One byte for each pixel of its bounds; nothing is covered outside them.
class Mask {
 public:
  Mask() = default;
  // Covers nothing yet. Has empty bounds if the memory cannot be had.
  explicit Mask(const IntRect& bounds);

  const IntRect& bounds() const { return bounds_; }
  std::span<uint8_t> values() { return storage_.As<uint8_t>(); }
  std::span<const uint8_t> values() const { return storage_.As<uint8_t>(); }

  // The values from (x, y) on, which must be inside the bounds.
  std::span<const uint8_t> From(int x, int y) const { return values().subspan(IndexOf(x, y)); }
  uint8_t At(int x, int y) const { return bounds_.Contains(x, y) ? values()[IndexOf(x, y)] : 0; }

  // Sets every value to `compute(x, y)`.
  template <typename Compute>
  void Generate(Compute compute) {
    auto value = values().begin();
    for (int y = bounds_.top; y < bounds_.bottom; ++y) {
      for (int x = bounds_.left; x < bounds_.right; ++x) *value++ = compute(x, y);
    }
  }

  // Makes every pixel wholly covered or not at all.
  void Harden();

 private:
  size_t IndexOf(int x, int y) const {
    return static_cast<size_t>(y - bounds_.top) * static_cast<size_t>(bounds_.width()) +
           static_cast<size_t>(x - bounds_.left);
  }

  IntRect bounds_;
  Buffer storage_;
};

}  // namespace velk::graphics
