// Let the pointer drag a view's position or size. The owner calls `Begin` on the press and `End` on the release.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/framework/input/pointer_input.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

enum class Axes : uint8_t { kX = 0, kY = 1, kBoth = 2 };

struct Range {
  std::optional<int> min;
  std::optional<int> max;

  // The maximum wins if the two cross.
  int Clamp(int value) const;
};

struct DragLimits {
  Range x;
  Range y;
};

// Sets the coordinates that `axes` names, within the limits.
void MoveWithin(CView& view, Axes axes, const DragLimits& limits, int x, int y);

// In pixels a second.
struct Velocity {
  double x = 0;
  double y = 0;
};

class DragTracker : public DragListener {
 public:
  explicit DragTracker(Axes axes) : axes_{axes} {}

  CView* GetTarget() const { return target_.get(); }
  void SetTarget(CView* view) { target_ = view; }
  Axes GetAxes() const { return axes_; }
  void SetAxes(Axes axes) { axes_ = axes; }
  DragLimits& limits() { return limits_; }
  bool IsActive() const { return active_; }

 protected:
  ~DragTracker() = default;

  // Returns false, and stays inactive, without a target.
  bool Activate();
  void Deactivate();
  PointerPosition press() const { return press_; }

 private:
  WeakPtr<CView> target_;
  Axes axes_;
  DragLimits limits_;
  PointerPosition press_;
  bool active_ = false;
};

class CMoveTracker final : public DragTracker {
 public:
  using DragTracker::DragTracker;

  // For a press on a scroll bar's thumb: the target moves against the pointer, and farther the taller it is.
  void SetScaledVertical(bool scaled) { scaled_vertical_ = scaled; }

  void Begin();
  // The pointer's mean velocity over its last moves; 0 after a short or a brief drag, and after one by the thumb.
  Velocity End();

 private:
  void OnMove(PointerPosition pointer) override;
  void Sample(PointerPosition pointer);

  PointerPosition grab_offset_;
  PointerPosition last_;
  uint64_t last_time_ = 0;
  std::array<Velocity, 5> samples_;
  size_t sample_count_ = 0;
  bool scaled_vertical_ = false;
};

// Its limits are those of the width and the height.
class CResizeTracker final : public DragTracker {
 public:
  using DragTracker::DragTracker;

  void Begin();
  void End() { Deactivate(); }

 private:
  void OnMove(PointerPosition pointer) override;

  int start_width_ = 0;
  int start_height_ = 0;
};

}  // namespace velk::gui
