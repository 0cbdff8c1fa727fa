#include "gui/framework/views/layout.h"

#include "gui/framework/views/view.h"

namespace velk::gui {

void CLayout::OnChildAdded(CView& view, CView& child) {
  AddItem(child);
  view.Arrange();
}

void CLayout::OnChildRemoved(CView& view, CView& child) {
  std::erase(items_, &child);
  view.Arrange();
}

void CLayout::LinkItems(CView& view) {
  if (items_.empty()) return;
  view.ReorderChildren(items_);
  view.Arrange();
}

}  // namespace velk::gui
