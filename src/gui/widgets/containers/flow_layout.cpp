#include "gui/widgets/containers/flow_layout.h"

#include <algorithm>
#include <vector>

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

constexpr size_t kMaxObstacles = 200;
// Of the children that are placed from the bottom right.
constexpr int kRightInset = 10;
constexpr int kLeftwardGap = 15;

IntRect PlacedAt(const CView& child, int x, int y) {
  return IntRect::FromSize(x, y, child.GetWidth(), child.GetHeight());
}

const IntRect* FindOverlap(std::span<const IntRect> obstacles, const IntRect& place) {
  const auto found =
      std::ranges::find_if(obstacles, [&](const IntRect& obstacle) { return obstacle.Intersects(place); });
  return found == obstacles.end() ? nullptr : &*found;
}

void Remember(std::vector<IntRect>& obstacles, const CView& child) {
  if (obstacles.size() < kMaxObstacles) obstacles.push_back(PlacedAt(child, child.GetX(), child.GetY()));
}

}  // namespace

// With a negative gap a child would never get past the obstacle that it overlaps.
void CDateTimeLayout::SetParameters(const LayoutParameters& parameters) {
  left_inset_ = ScaleX(parameters.left_inset);
  top_inset_ = ScaleY(parameters.top_inset);
  horizontal_gap_ = std::max(ScaleX(parameters.horizontal_gap), 0);
  vertical_gap_ = std::max(ScaleY(parameters.vertical_gap), 0);
}

void CDateTimeLayout::Arrange(CView& view) {
  size_t children = 0;
  for ([[maybe_unused]] const CView& child : view.Children()) ++children;
  std::vector<IntRect> obstacles;
  obstacles.reserve(std::min(children, kMaxObstacles));
  std::vector<CView*> flowing;
  flowing.reserve(children);
  for (CView& child : view.Children())
    child.IsLayoutExcluded() ? Remember(obstacles, child) : flowing.push_back(&child);
  if (from_bottom_right_) std::ranges::reverse(flowing);

  for (CView* child : flowing) {
    const IntRect place = from_bottom_right_ ? FindPlaceFromBottomRight(view, *child, obstacles)
                                             : FindPlaceFromTopLeft(view, *child, obstacles);
    child->SetPosition(place.left, place.top);
    Remember(obstacles, *child);
  }
  extent_ = MeasureExtent(view);
}

IntRect CDateTimeLayout::FindPlaceFromTopLeft(const CView& view, const CView& child, Obstacles obstacles) const {
  IntRect place = PlacedAt(child, left_inset_, top_inset_);
  while (const IntRect* obstacle = FindOverlap(obstacles, place)) {
    place = PlacedAt(child, obstacle->right + horizontal_gap_, place.top);
    if (place.right > view.GetWidth()) place = PlacedAt(child, left_inset_, obstacle->bottom + vertical_gap_);
  }
  return place;
}

IntRect CDateTimeLayout::FindPlaceFromBottomRight(const CView& view, const CView& child, Obstacles obstacles) const {
  IntRect place =
      PlacedAt(child, view.GetWidth() - child.GetWidth() - kRightInset, view.GetHeight() - child.GetHeight());
  while (const IntRect* obstacle = FindOverlap(obstacles, place)) {
    place = PlacedAt(child, obstacle->left - child.GetWidth() - kLeftwardGap, place.top);
    if (place.left < 0) place = PlacedAt(child, left_inset_, obstacle->bottom + vertical_gap_);
  }
  return place;
}

int CDateTimeLayout::MeasureExtent(const CView& view) const {
  const CView* child = view.GetFirstChild();
  int top = child ? child->GetY() : 0;
  int bottom = top;
  for (; child && child->IsVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  return bottom == top ? 0 : bottom - top + 2 * top_inset_;
}

}  // namespace velk::gui
