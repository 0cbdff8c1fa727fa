// Shows a view in front of its siblings for a while.
#pragma once

#include "gui/framework/views/view.h"

namespace velk::gui {

// A layout would take the new order for the order of the places, so the parent's is paused until the order is restored.
class RaisedView {
 public:
  // Null raises nothing.
  explicit RaisedView(CView* view) : parent_{view ? view->GetParent() : nullptr} {
    if (!parent_) return;
    parent_->SetLayoutPaused(true);
    view->BringToFront();
  }
  RaisedView(const RaisedView&) = delete;
  RaisedView& operator=(const RaisedView&) = delete;

  ~RaisedView() {
    if (!parent_) return;
    parent_->SetLayoutPaused(false);
    if (CLayout* layout = parent_->GetLayout()) layout->LinkItems(*parent_);
  }

 private:
  WeakPtr<CView> parent_;
};

}  // namespace velk::gui
