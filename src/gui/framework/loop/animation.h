// Changes that take time: while an animation runs, every pass of the loop reports its progress.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/ref_ptr.h"
#include "gui/framework/loop/slot_table.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

// Maps the share of the time that has passed to the progress that is reported, both from 0 to 1.
using Easing = double (*)(double);
constexpr double EaseLinear(double time) { return time; }
constexpr double EaseQuadratic(double time) { return time * (2 - time); }
constexpr double EaseCubic(double time) { return time * time * time; }

// The point at `progress` of the way, truncated.
constexpr int Interpolate(int from, int to, double progress) { return static_cast<int>(from + (to - from) * progress); }

// `index` is the animation's, and tells those of one listener apart. A listener may start, stop and destroy any
// animation.
class CAnimationListener {
 public:
  virtual void OnAnimationStarted(int /*index*/) {}
  virtual void OnAnimationProgress(int index, double progress) = 0;
  // Follows a progress of 1, also when the run was reversed.
  virtual void OnAnimationFinished(int /*index*/) {}
  // An auto-reversing animation has turned round.
  virtual void OnAnimationRepeated(int /*index*/) {}
  virtual void OnAnimationMarker(int /*index*/, size_t /*marker*/) {}

 protected:
  ~CAnimationListener() = default;
};

// Times are in milliseconds.
struct AnimationSettings {
  uint32_t duration = 0;
  Easing easing = EaseLinear;
  int index = 0;
  uint32_t delay = 0;
  bool repeat = false;
  // Progress runs from 1 to 0.
  bool reversed = false;
  bool auto_reverse = false;
  // Each is reported once, at the first tick at which its time still lies ahead.
  std::array<std::optional<uint32_t>, 5> markers = {};
  // The time counts from the first tick, which follows the frame that shows the start: a start that is slow to draw
  // then takes nothing from the movement.
  bool timed_from_first_tick = false;
};

// A member of whatever it animates. It is silent once the view of that owner has been removed.
class CAnimation : public WeakReferable {
 public:
  // `listener` may be null.
  CAnimation(CView& owner, CAnimationListener* listener, const AnimationSettings& settings);

  AnimationSettings& settings() { return settings_; }
  bool IsRunning() const { return running_; }
  bool HasSlot() const { return static_cast<bool>(slot_); }
  // Before easing.
  double GetProgress() const { return progress_; }

  // Stops without a report. `Resume` goes on from there, `StartAnimation` from the beginning.
  void Stop();
  void Resume();

 private:
  friend class CAnimationManager;
  friend void StartAnimation(CAnimation& animation);

  void Advance(uint64_t now);
  bool ReportMarkers(uint32_t elapsed);
  void Finish();
  void RunAgainOrStop();
  template <typename... Arguments>
  bool Report(void (CAnimationListener::*operation)(int, Arguments...), Arguments... arguments);

  WeakPtr<CView> owner_;
  CAnimationListener* listener_;
  AnimationSettings settings_;
  Slot slot_;
  uint64_t start_ = 0;
  uint64_t stopped_at_ = 0;
  uint32_t starts_ = 0;
  double progress_ = 0;
  bool running_ = false;
  bool awaiting_first_tick_ = false;
};

// Starts, or starts again. An animation holds one of 400 slots from its first start on; without one it never reports.
void StartAnimation(CAnimation& animation);

class CAnimationManager {
 public:
  CAnimationManager();

  Slot Add(CAnimation& animation) { return animations_.Add(&animation); }
  bool IsAnyRunning();

 private:
  static constexpr size_t kSlots = 400;

  void Tick();

  SlotTable<CAnimation*, kSlots> animations_;
  Slot listener_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CAnimationManager& GetAnimationManager();

}  // namespace velk::gui
