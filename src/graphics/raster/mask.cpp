/*
 * Allocates a mask's bytes and thresholds them; the bounds are set only once the allocation has
 * succeeded, so a failure leaves the default empty mask.
 */
#include "graphics/raster/mask.h"

#include <utility>

#include "graphics/colour.h"

namespace velk::graphics {

Mask::Mask(const IntRect& bounds) {
  if (bounds.IsEmpty()) return;
  auto storage = Buffer::Allocate(static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height()));
  if (!storage) return;
  bounds_ = bounds;
  storage_ = std::move(*storage);
}

void Mask::Harden() {
  constexpr uint8_t kHalf = kOpaque / 2;
  for (uint8_t& value : values()) value = value >= kHalf ? kOpaque : 0;
}

}  // namespace velk::graphics
