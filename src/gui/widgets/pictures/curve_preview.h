// A graph that cannot be changed: the curve of a fan record, or the history of a reading.
#pragma once

#include <span>
#include <vector>

#include "gui/widgets/base/widget.h"
#include "gui/widgets/fan_record.h"

namespace velk::gui {

// The record of `Attribute::kCurveDisplay`.
struct CurveDisplay {
  uint8_t shows_fan_curve;
  std::array<uint8_t, 5> unused;
  // The sample that reaches the top of a history graph.
  uint16_t full_scale;
  std::array<uint8_t, 8> unused_tail;
};
static_assert(offsetof(CurveDisplay, full_scale) == 6 && sizeof(CurveDisplay) == 16);

class CCurvePreview final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CCurvePreview", &CWidget::kClass};

  explicit CCurvePreview(CView& parent);

  // One for each column of pixels. Changes show in the next pass.
  std::span<uint16_t> EditSamples();
  // The corners of what is drawn; none for an unknown profile, or without a full scale.
  std::vector<graphics::Point> GetPoints() const;

  // The points of the fan record are in pixels.
  void ApplyAttributes(AttributeList attributes) override;
  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override;

 private:
  void ApplyOwnAttribute(const AttributeEntry& entry);
  std::vector<graphics::Point> GetFanPoints() const;
  std::vector<graphics::Point> GetHistoryPoints() const;
  void FillBelow(graphics::Canvas& canvas, std::span<const graphics::Point> points) const;
  void DrawFanCurve(graphics::Canvas& canvas, std::span<const graphics::Point> points) const;
  void DrawGrid(graphics::Canvas& canvas) const;

  std::vector<uint16_t> samples_;
  CurveDisplay display_{};
  FanRecord fan_{};
  graphics::Point origin_;
  graphics::Colour curve_colour_ = 0;
};

}  // namespace velk::gui
