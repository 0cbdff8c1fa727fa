/*
 * Blurs a mask by smearing it along its rows and then its columns, and combines the soft result
 * with the sharp shape as the blur's style asks.
 */
#include "graphics/raster/blur.h"

#include <algorithm>
#include <cstdlib>

namespace velk::graphics {
namespace {

constexpr int kLongestReach = 64;

// Averages along the direction (dx, dy), with weights that fall off evenly to either side.
Mask Smeared(const Mask& source, const IntRect& bounds, int reach, int dx, int dy) {
  // The sum of the weights: for a reach of 2 they are 1 + 2 + 3 + 2 + 1 = 9.
  const int total_weight = (reach + 1) * (reach + 1);
  Mask result{bounds};
  result.Generate([&](int x, int y) {
    int sum = 0;
    for (int i = -reach; i <= reach; ++i) sum += (reach + 1 - std::abs(i)) * source.At(x + i * dx, y + i * dy);
    return static_cast<uint8_t>((sum + total_weight / 2) / total_weight);
  });
  return result;
}

uint8_t Combine(BlurStyle style, uint8_t sharp, uint8_t soft) {
  // At most kOpaque - sharp, so the sum for kSolid cannot overflow.
  const uint8_t outside = MultiplyCoverage(soft, kOpaque - sharp);
  switch (style) {
    case BlurStyle::kSolid:
      return sharp + outside;
    case BlurStyle::kOuter:
      return outside;
    case BlurStyle::kInner:
      return MultiplyCoverage(soft, sharp);
    case BlurStyle::kNormal:
      break;
  }
  return soft;
}

}  // namespace

int BlurReach(const Blur& blur) { return std::clamp(blur.radius, 0, kLongestReach); }

Mask Blurred(const Mask& shape, const Blur& blur) {
  if (shape.bounds().IsEmpty()) return {};
  const int reach = BlurReach(blur);
  const IntRect bounds = shape.bounds().Grown(reach);
  // At the longest reach, two passes read 2 * 129 pixels per result instead of 129 * 129.
  Mask soft = Smeared(Smeared(shape, bounds, reach, 1, 0), bounds, reach, 0, 1);
  // Works in place because each pixel needs only its own old value.
  soft.Generate([&](int x, int y) { return Combine(blur.style, shape.At(x, y), soft.At(x, y)); });
  return soft;
}

}  // namespace velk::graphics
