#include "graphics/raster/frame_cache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "graphics/raster/blur.h"
#include "graphics/raster/shapes.h"

namespace velk::graphics {
namespace {

constexpr size_t kCapacity = 48;
constexpr int kLargestCorner = 64;

// An edge may lie anywhere inside its pixel, and hairlines and snapping move it by less than another.
constexpr int kCornerSlack = 3;

// Everything that a frame's coverage depends on.
struct FrameKey {
  Rect rect;
  float radius;
  float stroke_width;
  PaintStyle style;
  bool anti_alias;
  Blur blur;

  bool operator==(const FrameKey&) const = default;
};

struct Frame {
  FrameKey key;
  Mask coverage;
};

// How far from an edge, inward or outward, the coverage can still vary.
int CornerSize(float radius, const Paint& paint) {
  return std::max(Round(radius), 0) + std::max(Round(paint.stroke_width), 0) + BlurReach(paint.blur) + kCornerSlack;
}

const Mask& FindOrRasterise(const Rect& rect, float radius, const Paint& paint, int corner) {
  // Only this function reads and writes the cache, which holds at most `kCapacity` frames.
  static std::vector<Frame> frames;
  const FrameKey key{rect, radius, paint.stroke_width, paint.style, paint.anti_alias, paint.blur};
  if (const auto found = std::ranges::find(frames, key, &Frame::key); found != frames.end()) return found->coverage;

  std::erase_if(frames, [](const Frame& frame) { return frame.coverage.bounds().IsEmpty(); });
  if (frames.size() == kCapacity) frames.erase(frames.begin());
  frames.push_back({key, ShapeCoverage(RoundRectOutline(rect, radius, paint), paint, RoundOut(rect).Grown(corner))});
  return frames.back().coverage;
}

}  // namespace

bool DrawCachedFrame(const Brush& brush, const Rect& rect, float radius, const Paint& paint) {
  const int corner = CornerSize(radius, paint);
  const IntRect bounds = RoundOut(rect);
  if (corner > kLargestCorner || !ToRect(bounds).Contains(rect)) return false;

  const int smallest = 2 * corner + 1;
  const Stretch stretch{.column = corner,
                        .extra_columns = std::max(bounds.width() - smallest, 0),
                        .row = corner,
                        .extra_rows = std::max(bounds.height() - smallest, 0)};
  const Rect cut =
      ToRect({bounds.left, bounds.top, bounds.left + stretch.extra_columns, bounds.top + stretch.extra_rows});
  const Rect shrunk{rect.left - cut.left, rect.top - cut.top, rect.right - cut.right, rect.bottom - cut.bottom};
  brush.Fill(FindOrRasterise(shrunk, radius, paint, corner), bounds.left, bounds.top, stretch);
  return true;
}

}  // namespace velk::graphics
