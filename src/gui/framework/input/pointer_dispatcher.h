// Finds the view that the pointer means, and tells it of presses, drags, clicks and hovering.
#pragma once

#include <optional>

#include "base/ref_ptr.h"
#include "gui/framework/input/pointer_device.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

class CPointerDispatcher {
 public:
  // Nothing is dispatched without one.
  void SetRootView(CView& root) { root_ = &root; }

  // Drags the captured view, or else hovers. Either way the press can no longer become a click.
  void OnMove(PointerPosition pointer);
  // Captures the view under the pointer.
  void OnLeftDown(PointerPosition pointer);
  // Releases the captured view, and near the press also focuses and clicks it.
  void OnLeftUp(PointerPosition pointer);
  // Its press and its release both only capture the view under the pointer, until the next left release.
  void OnRightButton(PointerPosition pointer);
  void OnThirdButton(PointerPosition pointer);

  // Releases the captured view at the screen's corner, without a click.
  void CancelPress() { Release({}, false); }
  void ClearHover() { hovered_ = nullptr; }
  // What lies under a pointer that stands still changes when a list scrolls or a page is shown; the hover follows.
  void FollowHover(PointerPosition pointer);
  // The hovered view is told that the pointer has left it.
  void LeaveHover(PointerPosition pointer) { HoverOver(nullptr, pointer); }

 private:
  CView* HitTest(PointerPosition pointer) const;
  // Leaves the hovered view if that is not `hit`, and enters `hit`.
  void HoverOver(CView* hit, PointerPosition pointer);
  void Release(PointerPosition pointer, bool clicks);

  WeakPtr<CView> root_;
  WeakPtr<CView> captured_;
  WeakPtr<CView> hovered_;
  std::optional<PointerPosition> press_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CPointerDispatcher& GetPointerDispatcher();

}  // namespace velk::gui
