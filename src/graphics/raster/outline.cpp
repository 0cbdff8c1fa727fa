/*
 * Collects contours as one flat list of nodes plus the end index of each contour, and hands them
 * to FreeType as points in 64ths of a pixel. Polygons, rectangles and holes are appended, and
 * `Apply` moves only what has been added before it. `Rasterise` converts into fresh arrays, so the
 * shifting that `RasteriseOutline` does never reaches the nodes.
 */
#include "graphics/raster/outline.h"

#include <algorithm>
#include <type_traits>

#include "graphics/raster/freetype.h"

namespace velk::graphics {
namespace {

using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
using PointIndex = std::remove_pointer_t<decltype(FT_Outline::contours)>;

// How far towards the corner the control points of a quarter circle lie.
constexpr float kCircleControl = 0.5522848F;

// Well inside the range that the rasteriser accepts.
constexpr int kFarthestSubpixel = kCoordinateLimit / 4;

// 1.5 becomes 96. A coordinate past the limit is pinned to it, which bends the edges that lead
// there.
FT_Pos ToSubpixels(float value) { return std::clamp(Round(value * kSubpixels), -kFarthestSubpixel, kFarthestSubpixel); }

Point Towards(Point from, Point to, float share) {
  return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

}  // namespace

void Outline::AddPolygon(std::span<const Point> corners) {
  if (corners.empty()) return;
  for (const Point corner : corners) nodes_.push_back({corner});
  contour_ends_.push_back(nodes_.size());
}

void Outline::AddRoundRect(const Rect& rect, float radius) {
  if (rect.IsEmpty()) return;
  const auto [left, top, right, bottom] = rect;
  // A 10 by 4 rectangle asked for radius 5 gets 2, and a negative radius gives square corners.
  const float r = std::clamp(radius, 0.0F, std::min(rect.width(), rect.height()) / 2);
  AddCorner({left, top + r}, {left, top}, {left + r, top});
  AddCorner({right - r, top}, {right, top}, {right, top + r});
  AddCorner({right, bottom - r}, {right, bottom}, {right - r, bottom});
  AddCorner({left + r, bottom}, {left, bottom}, {left, bottom - r});
  contour_ends_.push_back(nodes_.size());
}

void Outline::CutRoundRect(const Rect& rect, float radius) {
  const size_t start = nodes_.size();
  AddRoundRect(rect, radius);
  // Only the new nodes are turned round. Their count stays the same, so the recorded end still
  // holds, and a curve's point, control, control, point reads alike backwards. For an empty
  // rectangle the span is empty.
  std::ranges::reverse(std::span{nodes_}.subspan(start));
}

void Outline::AddCorner(Point from, Point corner, Point to) {
  nodes_.push_back({from});
  // Without a radius both ends are the corner itself, and one node is enough.
  if (from == to) return;
  nodes_.push_back({Towards(from, corner, kCircleControl), true});
  nodes_.push_back({Towards(to, corner, kCircleControl), true});
  nodes_.push_back({to});
}

void Outline::Apply(const Transform& transform) {
  for (Node& node : nodes_) node.point = transform.Map(node.point);
}

Mask Outline::Rasterise(const IntRect& limit) const {
  // Past this limit the casts to FreeType's index type below could lose digits.
  if (nodes_.empty() || nodes_.size() > FT_OUTLINE_POINTS_MAX) return {};
  std::vector<FT_Vector> points;
  std::vector<Tag> tags;
  for (const Node& node : nodes_) {
    points.push_back({ToSubpixels(node.point.x), ToSubpixels(node.point.y)});
    tags.push_back(node.is_control ? FT_CURVE_TAG_CUBIC : FT_CURVE_TAG_ON);
  }
  std::vector<PointIndex> last_points;
  // FreeType wants the last point of each contour itself: ends of 4 and 8 become 3 and 7.
  for (const size_t end : contour_ends_) last_points.push_back(static_cast<PointIndex>(end - 1));

  FT_Outline outline{.n_contours = static_cast<PointIndex>(last_points.size()),
                     .n_points = static_cast<PointIndex>(points.size()),
                     .points = points.data(),
                     .tags = tags.data(),
                     .contours = last_points.data(),
                     .flags = FT_OUTLINE_NONE};
  return RasteriseOutline(outline, limit);
}

}  // namespace velk::graphics
