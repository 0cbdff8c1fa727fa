#include "gui/framework/loop/animation.h"

#include <utility>

#include "gui/framework/loop/clock.h"
#include "gui/framework/loop/gui_context.h"

namespace velk::gui {

CAnimation::CAnimation(CView& owner, CAnimationListener* listener, const AnimationSettings& settings)
    : owner_{&owner}, listener_{listener}, settings_{settings} {}

// Returns whether the same run goes on: not if the listener has destroyed, stopped or restarted the animation.
template <typename... Arguments>
bool CAnimation::Report(void (CAnimationListener::*operation)(int, Arguments...), Arguments... arguments) {
  const WeakPtr<CAnimation> self{this};
  const uint32_t starts = starts_;
  if (listener_ && owner_) (listener_->*operation)(settings_.index, arguments...);
  return self && running_ && starts_ == starts;
}

void StartAnimation(CAnimation& animation) {
  if (!animation.slot_) animation.slot_ = GetAnimationManager().Add(animation);
  animation.start_ = NowInMilliseconds();
  animation.running_ = true;
  animation.awaiting_first_tick_ = animation.settings_.timed_from_first_tick;
  ++animation.starts_;
  GetGuiContext().Request(GUI_EVENT_ANIMATE);
  animation.Report(&CAnimationListener::OnAnimationStarted);
}

void CAnimation::Stop() {
  if (std::exchange(running_, false)) stopped_at_ = NowInMilliseconds();
}

void CAnimation::Resume() {
  if (std::exchange(running_, true)) return;
  start_ += NowInMilliseconds() - stopped_at_;
  GetGuiContext().Request(GUI_EVENT_ANIMATE);
}

void CAnimation::Advance(uint64_t now) {
  if (!owner_) Stop();
  if (!running_) return;
  if (std::exchange(awaiting_first_tick_, false)) start_ = now;
  // One that a listener has started during this tick lies in the future.
  const auto elapsed = static_cast<uint32_t>(now > start_ ? now - start_ : 0);
  if (!ReportMarkers(elapsed)) return;
  if (elapsed >= settings_.delay + settings_.duration) return Finish();

  const double share = static_cast<double>(elapsed - settings_.delay) / settings_.duration;
  progress_ = settings_.reversed ? 1 - share : share;
  Report(&CAnimationListener::OnAnimationProgress, settings_.easing(progress_));
}

bool CAnimation::ReportMarkers(uint32_t elapsed) {
  for (size_t marker = 0; marker < settings_.markers.size(); ++marker) {
    if (settings_.markers[marker] <= elapsed) continue;
    settings_.markers[marker].reset();
    if (!Report(&CAnimationListener::OnAnimationMarker, marker)) return false;
  }
  return true;
}

void CAnimation::Finish() {
  progress_ = settings_.reversed && !listener_ ? 0 : 1;
  if (!Report(&CAnimationListener::OnAnimationProgress, settings_.easing(progress_))) return;
  if (Report(&CAnimationListener::OnAnimationFinished)) RunAgainOrStop();
}

void CAnimation::RunAgainOrStop() {
  if (!settings_.auto_reverse && !settings_.repeat) return Stop();
  start_ = NowInMilliseconds();
  if (!settings_.auto_reverse) return;
  settings_.reversed = !settings_.reversed;
  Report(&CAnimationListener::OnAnimationRepeated);
}

CAnimationManager::CAnimationManager()
    : listener_{GetGuiContext().AddEventListener(GUI_EVENT_ANIMATE, [this] { Tick(); })} {}

bool CAnimationManager::IsAnyRunning() {
  bool any = false;
  animations_.ForEach([&any](const CAnimation* animation) { any |= animation->IsRunning(); });
  return any;
}

void CAnimationManager::Tick() {
  const uint64_t now = NowInMilliseconds();
  animations_.ForEach([now](CAnimation* animation) { animation->Advance(now); });
  if (IsAnyRunning()) GetGuiContext().Request(GUI_EVENT_ANIMATE);
}

}  // namespace velk::gui
