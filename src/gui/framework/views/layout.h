// The base of the objects that place the children of a view.
#pragma once

#include <span>
#include <vector>

#include "base/ref_ptr.h"

namespace velk::gui {

class CView;

class CLayout : public RefCounted {
 public:
  // Both keep the items up to date and arrange the view.
  virtual void OnChildAdded(CView& view, CView& child);
  virtual void OnChildRemoved(CView& view, CView& child);

  // The items are children in the order in which they were added, whatever has been brought to the front since.
  void AddItem(CView& item) { items_.push_back(&item); }
  std::span<CView* const> GetItems() const { return items_; }
  // The items that are named take the places that they held among themselves, in this order.
  void ReorderItems(std::span<CView* const> order);
  // Puts the children back into the order of the items, and arranges them.
  void LinkItems(CView& view);

 private:
  friend class CView;

  // Reached through `CView::Arrange`, which does not enter it again while it runs.
  virtual void Arrange(CView& view) = 0;

  std::vector<CView*> items_;
};

}  // namespace velk::gui
