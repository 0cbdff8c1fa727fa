// A round gauge: ticks over an arc, labelled from 0 to 900, and two needles turned to the value.
#pragma once

#include <cstdint>
#include <string>

#include "gui/framework/text/text_label.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CVerticalScale final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CVerticalScale", &CWidget::kClass};
  // The values that the arc spans.
  static constexpr int kFullScale = 900;

  explicit CVerticalScale(CView& parent);

  // Where the needles point, in degrees clockwise from the right.
  int GetNeedleAngle() const { return needle_.GetRotation(); }
  const CTextLabel& GetValueLabel() const { return value_label_; }
  // The label of each major tick, from the start of the arc on.
  std::vector<std::string> GetTickLabels() const;

  CView* GetContentView() override { return &GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  // A 16-bit value; a shorter one is read as far as it goes.
  void SetUserData(Bytes value) override;
  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  struct Tick {
    int angle;
    bool major;
    // Major ticks only; empty where the label would lie over the first one.
    std::string label;
  };
  std::vector<Tick> GetTicks() const;
  void DrawTick(graphics::Canvas& canvas, const Tick& tick) const;
  DisplayMode GetDisplayMode() const;
  void PlaceValueLabel();

  CView& needle_shadow_;
  CView& needle_;
  CTextLabel& value_label_;
  int start_angle_ = 0;
  int end_angle_ = 0;
};

}  // namespace velk::gui
