// Places the children of a view in rows, around those that are excluded from layout and stay where they are.
#pragma once

#include <span>

#include "gui/framework/views/view.h"
#include "gui/widgets/base/widget_style.h"

namespace velk::gui {

// Hidden children take up room too. The setters take effect at the next `CView::Arrange`.
class CDateTimeLayout final : public CLayout {
 public:
  // Takes the insets and the gaps, and scales them to the screen.
  void SetParameters(const LayoutParameters& parameters);
  // From the bottom right corner leftward, the last child first.
  void SetFromBottomRight(bool from_bottom_right) { from_bottom_right_ = from_bottom_right; }

  // The height of the children before the first hidden one, with the top inset above and below them.
  int GetExtent() const { return extent_; }

 private:
  using Obstacles = std::span<const graphics::IntRect>;

  void Arrange(CView& view) override;
  graphics::IntRect FindPlaceFromTopLeft(const CView& view, const CView& child, Obstacles obstacles) const;
  graphics::IntRect FindPlaceFromBottomRight(const CView& view, const CView& child, Obstacles obstacles) const;
  int MeasureExtent(const CView& view) const;

  int left_inset_ = 0;
  int top_inset_ = 0;
  int horizontal_gap_ = 0;
  int vertical_gap_ = 0;
  int extent_ = 0;
  bool from_bottom_right_ = false;
};

}  // namespace velk::gui
