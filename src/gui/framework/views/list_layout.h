// Stacks the visible children of a view one after another.
#pragma once

#include <cstdint>

#include "gui/framework/views/layout.h"

namespace velk::gui {

enum class Orientation : uint8_t { kHorizontal = 0, kVertical = 1 };

// The setters take effect at the next `CView::Arrange`.
class CListLayout : public CLayout {
 public:
  explicit CListLayout(Orientation orientation) : orientation_{orientation} {}

  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  // The position of the first child.
  void SetStart(int start) { start_ = start; }
  // The gap after each child.
  void SetSpacing(int spacing) { spacing_ = spacing; }

 private:
  void Arrange(CView& view) override;
  // Returns the room that the child takes.
  int Place(CView& child, int position) const;

  Orientation orientation_;
  int start_ = 0;
  int spacing_ = 0;
};

}  // namespace velk::gui
