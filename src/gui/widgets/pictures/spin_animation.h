// A looping picture: one that turns, one that stands still, or the frames of a spinning fan.
#pragma once

#include <functional>

#include "gui/framework/loop/animation.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

// The first two also choose the frames; the others only set the period.
enum class SpinSpeed : uint32_t { kSixFrames = 0, kTenFrames = 1, kFast = 2, kFastToo = 3, kSlow = 4, kMedium = 5 };

class CSpinAnimation final : public CWidget, private CAnimationListener {
 public:
  static constexpr ClassRecord kClass{u"CSpinAnimation", &CWidget::kClass};

  explicit CSpinAnimation(CView& parent);

  // The rotating picture comes before the still one, and that before the frames. 0 is none.
  void SetRotatingImage(uint16_t id, bool turns = true);
  void SetStillImage(uint16_t id);
  // Is told the number of ticks since `Run`.
  void SetTickCallback(std::function<void(uint64_t)> callback) { on_tick_ = std::move(callback); }
  void SetSpeed(SpinSpeed speed);
  // Frames of another animation, under consecutive ids, which speeds other than the first two keep.
  void SetFrames(uint16_t lowest_id, uint16_t count);
  // The frame of the nth tick, for a picture that follows the ticks of another.
  void ShowFrame(uint64_t tick);
  void Run(bool start);
  bool IsRunning() const { return ticker_.IsRunning(); }
  uint16_t GetShownImageId() const;

  CView* GetContentView() override { return &GetView(); }
  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override;

 private:
  struct Frames {
    uint16_t lowest_id;
    uint16_t count;
  };

  void OnAnimationProgress(int, double) override {}
  void OnAnimationFinished(int index) override;

  CAnimation ticker_;
  std::function<void(uint64_t)> on_tick_;
  Frames frames_;
  uint64_t ticks_ = 0;
  int angle_ = 0;
  int frame_ = 0;
  uint16_t rotating_id_ = 0;
  uint16_t still_id_ = 0;
  bool turns_ = true;
};

}  // namespace velk::gui
