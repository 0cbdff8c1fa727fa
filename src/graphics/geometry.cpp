/*
 * Rounds coordinates to whole pixels, all by way of `Floor`, and leaves turned rectangles to
 * `Transform`.
 */
#include "graphics/geometry.h"

#include "graphics/transform.h"

namespace velk::graphics {

int Floor(float value) {
  // Written as a negation so that NaN lands here too, never reaching the cast.
  if (!(value > -kCoordinateLimit)) return -kCoordinateLimit;
  if (value >= kCoordinateLimit) return kCoordinateLimit;
  const int truncated = static_cast<int>(value);
  return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

int Round(float value) { return Floor(value + 0.5F); }

IntRect Round(const Rect& rect) { return {Round(rect.left), Round(rect.top), Round(rect.right), Round(rect.bottom)}; }

IntRect RoundOut(const Rect& rect) {
  // Negating before and after turns the floor into a ceiling: 2.1 gives 3.
  return {Floor(rect.left), Floor(rect.top), -Floor(-rect.right), -Floor(-rect.bottom)};
}

Rect RotatedBounds(const Rect& rect, float degrees, Point pivot) {
  return Transform::Rotation(degrees, pivot).MapBounds(rect);
}

}  // namespace velk::graphics
