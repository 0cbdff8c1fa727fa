// Drags a view with the pointer, and after a flick lets it glide to a stop.
#pragma once

#include "gui/framework/gestures/trackers.h"
#include "gui/framework/loop/animation.h"

namespace velk::gui {

class CKineticScroller final : private CAnimationListener {
 public:
  // A member of the controller of `owner`.
  CKineticScroller(CView& owner, Axes axes);

  // Holds the target, the axes and the limits of dragging.
  CMoveTracker& tracker() { return tracker_; }
  DragLimits& fling_limits() { return fling_limits_; }
  // A fling stops on a multiple of the grid; 0 is none.
  void SetSnapGrid(int x, int y) { grid_ = {x, y}; }

  // Stops a running fling.
  void Begin();
  void End();

 private:
  void OnAnimationProgress(int index, double progress) override;

  CMoveTracker tracker_;
  CAnimation fling_;
  DragLimits fling_limits_;
  PointerPosition grid_;
  PointerPosition start_;
  PointerPosition stop_;
};

}  // namespace velk::gui
