#include "gui/framework/views/layout.h"

#include <algorithm>
#include <functional>

#include "base/sort.h"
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

void CLayout::ReorderItems(std::span<CView* const> order) {
  std::vector<size_t> places;
  std::vector<CView*> named;
  for (CView* item : order) {
    const auto found = std::ranges::find(items_, item);
    if (found == items_.end() || std::ranges::contains(named, item)) continue;
    places.push_back(static_cast<size_t>(found - items_.begin()));
    named.push_back(item);
  }
  SortStably(places, std::less{});
  for (size_t i = 0; i < named.size(); ++i) items_[places[i]] = named[i];
}

void CLayout::LinkItems(CView& view) {
  if (items_.empty()) return;
  view.ReorderChildren(items_);
  view.Arrange();
}

}  // namespace velk::gui
