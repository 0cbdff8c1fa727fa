#include "gui/framework/gestures/trackers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gui/framework/loop/clock.h"
#include "gui/framework/loop/gui_context.h"

namespace velk::gui {
namespace {

// The pointer's way that takes a thumb through the whole of its content.
constexpr int kThumbTravel = 456;
constexpr int kLongestIdleDrag = 10;
constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

int Range::Clamp(int value) const {
  value = std::max(value, min.value_or(value));
  return std::min(value, max.value_or(value));
}

void MoveWithin(CView& view, Axes axes, const DragLimits& limits, int x, int y) {
  if (axes != Axes::kY) view.SetX(limits.x.Clamp(x));
  if (axes != Axes::kX) view.SetY(limits.y.Clamp(y));
}

bool DragTracker::Activate() {
  if (!target_) return false;
  press_ = GetGuiContext().GetPointerPosition();
  GetGuiContext().AddDragListener(*this);
  active_ = true;
  return true;
}

void DragTracker::Deactivate() {
  GetGuiContext().RemoveDragListener(*this);
  active_ = false;
}

void CMoveTracker::Begin() {
  if (!Activate()) return;
  grab_offset_ = {GetTarget()->GetAbsX() - press().x, GetTarget()->GetAbsY() - press().y};
  last_ = press();
  last_time_ = NowInMilliseconds();
  sample_count_ = 0;
}

Velocity CMoveTracker::End() {
  Deactivate();
  const bool went_far = std::max(std::abs(last_.x - press().x), std::abs(last_.y - press().y)) > kLongestIdleDrag;
  if (std::exchange(sample_count_, 0) < samples_.size() || !went_far || scaled_vertical_) return {};
  Velocity sum;
  for (const Velocity& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
  const auto count = static_cast<double>(samples_.size());
  return {sum.x / count, sum.y / count};
}

void CMoveTracker::OnMove(PointerPosition pointer) {
  CView* view = GetTarget();
  if (!view) return;
  const int y = scaled_vertical_ ? press().y + view->GetHeight() * (press().y - pointer.y) / kThumbTravel : pointer.y;
  const PointerPosition origin{view->GetAbsX() - view->GetX(), view->GetAbsY() - view->GetY()};
  MoveWithin(*view, GetAxes(), limits(), pointer.x + grab_offset_.x - origin.x, y + grab_offset_.y - origin.y);
  Sample(pointer);
}

void CMoveTracker::Sample(PointerPosition pointer) {
  const uint64_t now = NowInMilliseconds();
  const double seconds = static_cast<double>(std::max<uint64_t>(now - last_time_, 1)) / kMillisecondsPerSecond;
  samples_[sample_count_++ % samples_.size()] = {(pointer.x - last_.x) / seconds, (pointer.y - last_.y) / seconds};
  last_ = pointer;
  last_time_ = now;
}

void CResizeTracker::Begin() {
  if (!Activate()) return;
  start_width_ = GetTarget()->GetWidth();
  start_height_ = GetTarget()->GetHeight();
}

void CResizeTracker::OnMove(PointerPosition pointer) {
  CView* view = GetTarget();
  if (view && GetAxes() != Axes::kY) view->SetWidth(limits().x.Clamp(start_width_ + pointer.x - press().x));
  if (view && GetAxes() != Axes::kX) view->SetHeight(limits().y.Clamp(start_height_ + pointer.y - press().y));
}

}  // namespace velk::gui
