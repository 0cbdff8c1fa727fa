#include "gui/framework/gestures/kinetic_scroller.h"

#include <algorithm>
#include <cstdlib>

namespace velk::gui {
namespace {

// In pixels a second, each second.
constexpr double kDeceleration = 1400;
constexpr double kShortestFlingInSeconds = 0.5;
constexpr double kMillisecondsPerSecond = 1000;

double SecondsToStop(int speed) { return std::abs(speed) / kDeceleration; }

int StopPosition(int start, int speed, int grid) {
  const auto stop = static_cast<int>(start + speed * SecondsToStop(speed) / 2);
  const int step = speed < 0 ? -grid : grid;
  return step == 0 ? stop : step * ((step / 2 + stop) / step);
}

}  // namespace

CKineticScroller::CKineticScroller(CView& owner, Axes axes)
    : tracker_{axes}, fling_{owner, this, {.easing = EaseQuadratic}} {}

void CKineticScroller::Begin() {
  fling_.Stop();
  tracker_.Begin();
}

void CKineticScroller::End() {
  const Velocity velocity = tracker_.End();
  const auto speed_x = static_cast<int>(velocity.x);
  const auto speed_y = static_cast<int>(velocity.y);
  const CView* view = tracker_.GetTarget();
  const bool moves =
      (speed_x != 0 && tracker_.GetAxes() != Axes::kY) || (speed_y != 0 && tracker_.GetAxes() != Axes::kX);
  if (!view || !moves) return;

  start_ = {view->GetX(), view->GetY()};
  stop_ = {StopPosition(start_.x, speed_x, grid_.x), StopPosition(start_.y, speed_y, grid_.y)};
  const double seconds = std::max({SecondsToStop(speed_x), SecondsToStop(speed_y), kShortestFlingInSeconds});
  fling_.settings().duration = static_cast<uint32_t>(seconds * kMillisecondsPerSecond);
  StartAnimation(fling_);
}

void CKineticScroller::OnAnimationProgress(int /*index*/, double progress) {
  CView* view = tracker_.GetTarget();
  if (!view) return fling_.Stop();
  MoveWithin(*view, tracker_.GetAxes(), fling_limits_, Interpolate(start_.x, stop_.x, progress),
             Interpolate(start_.y, stop_.y, progress));
}

}  // namespace velk::gui
