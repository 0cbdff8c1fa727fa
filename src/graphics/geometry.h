// Points and rectangles. The y axis points down; a rectangle includes its left and top edges but not the other two.
#pragma once

#include <algorithm>

namespace velk::graphics {

struct Point {
  float x = 0;
  float y = 0;

  bool operator==(const Point&) const = default;
};

template <typename T>
struct BasicRect {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;

  static constexpr BasicRect FromSize(T x, T y, T width, T height) { return {x, y, x + width, y + height}; }

  constexpr T width() const { return right - left; }
  constexpr T height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return !(left < right && top < bottom); }

  // False for empty rectangles, and for those that only touch.
  constexpr bool Intersects(const BasicRect& other) const { return !Intersection(other).IsEmpty(); }

  // False if either rectangle is empty.
  constexpr bool Contains(const BasicRect& other) const { return !other.IsEmpty() && Intersection(other) == other; }
  constexpr bool Contains(T x, T y) const { return left <= x && x < right && top <= y && y < bottom; }

  // All zeros if the two have nothing in common.
  constexpr BasicRect Intersection(const BasicRect& other) const {
    const BasicRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
    return common.IsEmpty() ? BasicRect{} : common;
  }

  // The smallest rectangle around both. An empty one adds nothing.
  constexpr BasicRect Joined(const BasicRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  // Larger by `margin` on every side; smaller for a negative one.
  constexpr BasicRect Grown(T margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
  constexpr BasicRect Moved(T dx, T dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

  bool operator==(const BasicRect&) const = default;
};

using Rect = BasicRect<float>;
using IntRect = BasicRect<int>;

constexpr Rect ToRect(const IntRect& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
          static_cast<float>(rect.bottom)};
}

// Conversions to whole pixels are defined for every value: they stop at this distance from the origin.
inline constexpr int kCoordinateLimit = 1 << 24;

int Floor(float value);
int Round(float value);

// Each edge at the nearest pixel boundary.
IntRect Round(const Rect& rect);

// The smallest rectangle of whole pixels that holds `rect`.
IntRect RoundOut(const Rect& rect);

// The bounding box of `rect` after it has been turned clockwise about `pivot`.
Rect RotatedBounds(const Rect& rect, float degrees, Point pivot);

}  // namespace velk::graphics
