#include "gui/framework/views/list_layout.h"

#include "gui/framework/views/view.h"

namespace velk::gui {

void CListLayout::Arrange(CView& view) {
  int position = start_;
  for (CView& child : view.Children()) {
    if (child.IsVisible() && !child.IsLayoutExcluded()) position += Place(child, position) + spacing_;
  }
}

// A long list is arranged several times for each row that is added, so rows that are in place are left alone.
int CListLayout::Place(CView& child, int position) const {
  if (orientation_ == Orientation::kVertical) {
    if (child.GetY() != position) child.SetY(position);
    return child.GetHeight();
  }
  if (child.GetX() != position) child.SetX(position);
  return child.GetWidth();
}

}  // namespace velk::gui
