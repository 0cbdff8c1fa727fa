// The chart of a fan's curve, from duty against temperature. In the manual profile the user drags the curve's inner
// points, which the chart keeps in order; the owner adds the five points as children of the plot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/framework/views/layout.h"
#include "gui/widgets/base/widget.h"
#include "gui/widgets/fan_record.h"

namespace velk::gui {

// The plot, in pixels: 0 to 100 degrees from the left, and a duty of 100 % at the top to 0 % at the bottom.
inline constexpr int kPlotWidth = 495;
inline constexpr int kPlotHeight = 246;

int TemperatureAt(int x);
int XOfTemperature(int temperature);
int DutyAt(int y);

// Keeps the points of the plot in order while one is dragged.
class CFanChartLayout final : public CLayout {
 public:
  using Points = std::array<CView*, kFanCurvePoints>;

  // Empty unless all five points are there.
  std::optional<Points> GetPoints() const;
  void SetDragEnabled(bool enabled) { drag_enabled_ = enabled; }

  void OnChildAdded(CView& plot, CView& point) override;
  void OnChildRemoved(CView& plot, CView& point) override;

 private:
  void Arrange(CView& /*plot*/) override {}
  // The point that is dragged is the one that its press raised, with its place among the points.
  std::optional<std::pair<Points, size_t>> MovedPoint(const CView& plot) const;
  void DragAcross(CView& plot);
  void DragUpOrDown(CView& plot);
  void Follow(CView& plot, const CView& point) const;

  std::array<WeakPtr<CView>, kFanCurvePoints> points_;
  size_t count_ = 0;
  bool drag_enabled_ = true;
};

class CFanCurveChart final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CFanCurveChart", &CWidget::kClass};

  explicit CFanCurveChart(CView& parent);

  // Shows the curve of that profile; only the manual one has points to drag.
  void SetMode(FanProfile profile);
  FanProfile GetMode() const { return mode_; }
  // The five x positions, then the five y positions, in the plot; zeros without five points.
  std::array<int32_t, 2 * kFanCurvePoints> GetPoints() const;
  // The points become the saved manual curve.
  void SavePoints();
  // In the manual profile, the points go back to the saved curve.
  void RestorePoints();
  // Of the record in chart coordinates, with what has been saved into it.
  const FanRecord& GetRecord() const { return record_; }
  bool IsFanOff() const { return fan_off_; }
  void SetFanOff(bool off);
  FanHeaderType GetHeaderType() const { return header_type_; }
  void SetHeaderType(FanHeaderType type) { header_type_ = type; }
  // A point has been dragged since the points were last saved or restored.
  bool IsChanged() const { return changed_; }
  // For a change that the owner makes, such as the fan-off flag.
  void MarkChanged() { changed_ = true; }
  // The corners of each curve that is drawn, in the order in which they are drawn.
  std::vector<std::vector<graphics::Point>> GetCurves() const;

  CView* GetContentView() override { return &plot_; }
  void ApplyAttributes(AttributeList attributes) override;
  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool HandleEvent(engine::ActionCode /*action*/) override { return false; }
  void OnNotify(NotifyCode code) override { GetView().PostNotify(code); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  std::vector<graphics::Point> PresetCurve(const FanCurveSet& curve) const;
  std::vector<graphics::Point> ManualCurve(const std::array<graphics::Point, kFanCurvePoints>& points) const;
  graphics::Point At(float x, float y) const;

  CView& plot_;
  RefPtr<CFanChartLayout> layout_;
  FanRecord record_{};
  graphics::Point origin_;
  FanProfile mode_ = FanProfile::kManual;
  FanHeaderType header_type_ = FanHeaderType::kPwm;
  bool fan_off_ = false;
  bool changed_ = false;
};

}  // namespace velk::gui
