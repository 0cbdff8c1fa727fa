// A picture that gives way to the next with a short transition. A click reports ACTION_SELECT.
#pragma once

#include "gui/framework/loop/animation.h"
#include "gui/widgets/pictures/picture.h"

namespace velk::gui {

// The new picture slides in from the right while the old one fades, or it widens from nothing.
enum class SlideMode : uint8_t { kSlide, kWiden };

class CSlideImage final : public CLayeredWidget, private CAnimationListener {
 public:
  static constexpr ClassRecord kClass{u"CSlideImage", &CWidget::kClass};

  explicit CSlideImage(CView& parent);

  void SetMode(SlideMode mode) { mode_ = mode; }
  // Shows at once. The picture that it replaces is the one that a transition fades out.
  void SetImageId(uint16_t id);
  // One that is running ends first.
  void StartTransition();
  CView& GetFrontView() const { return lower(); }

  CView* GetContentView() override { return &GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  void RefreshStateLook() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void OnAnimationProgress(int index, double progress) override;
  void OnAnimationFinished(int) override { OnTransitionEnd(); }
  void OnTransitionEnd();

  CAnimation transition_;
  SlideMode mode_ = SlideMode::kSlide;
};

}  // namespace velk::gui
