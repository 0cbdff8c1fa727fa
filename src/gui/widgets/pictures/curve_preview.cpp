#include "gui/widgets/pictures/curve_preview.h"

#include <algorithm>

#include "resources/picture_ids.h"

namespace velk::gui {
namespace {

using graphics::Point;

constexpr graphics::Colour kHistoryColour = 0x77FFFFFF;

}  // namespace

CCurvePreview::CCurvePreview(CView& parent) : CWidget{parent} {
  SetClassRecord(kClass);
  GetView().SetPaints(true);
}

void CCurvePreview::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) ApplyOwnAttribute(entry);
  GetView().SetShowImage(true);
  GetView().Redraw();
}

void CCurvePreview::ApplyOwnAttribute(const AttributeEntry& entry) {
  if (entry.id == Attribute::kWidth) samples_.assign(std::max(entry.AsInt(), 0), 0);
  if (entry.id == Attribute::kFanRecord) CopyZeroExtended(MutableBytesOf(fan_), entry.AsRecord());
  if (entry.id == Attribute::kCurveDisplay) CopyZeroExtended(MutableBytesOf(display_), entry.AsRecord());
  if (entry.id == Attribute::kPlotOriginX) origin_.x = static_cast<float>(entry.AsInt());
  if (entry.id == Attribute::kPlotOriginY) origin_.y = static_cast<float>(entry.AsInt());
  if (entry.id == Attribute::kCurveColour) curve_colour_ = entry.AsColour();
}

std::span<uint16_t> CCurvePreview::EditSamples() {
  GetView().Redraw();
  return samples_;
}

std::vector<Point> CCurvePreview::GetPoints() const {
  return display_.shows_fan_curve ? GetFanPoints() : GetHistoryPoints();
}

std::vector<Point> CCurvePreview::GetFanPoints() const {
  if (!fan_.Curve(fan_.profile)) return {};
  FanCurveSet curve = *fan_.Curve(fan_.profile);
  if (fan_.profile == FanProfile::kManual) curve.duty[0] = curve.duty[1];
  const auto at = [this](uint32_t x, uint32_t y) {
    return Point{static_cast<float>(x) + origin_.x, static_cast<float>(y) + origin_.y};
  };
  std::vector<Point> points{{origin_.x, static_cast<float>(GetFrameView().GetHeight()) - origin_.y},
                            at(0, curve.duty[0])};
  for (size_t index = 0; index < kFanCurvePoints; ++index)
    points.push_back(at(curve.temperature[index], curve.duty[index]));
  points.push_back({static_cast<float>(GetView().GetWidth()) - origin_.x, points.back().y});
  return points;
}

std::vector<Point> CCurvePreview::GetHistoryPoints() const {
  if (display_.full_scale == 0) return {};
  const int64_t height = GetView().GetHeight();
  std::vector<Point> points;
  for (const uint16_t sample : samples_) {
    const int64_t y = height - height * sample / display_.full_scale;
    points.push_back({static_cast<float>(points.size()), static_cast<float>(y)});
  }
  return points;
}

void CCurvePreview::FillBelow(graphics::Canvas& canvas, std::span<const Point> points) const {
  const auto fill = GetImageCache().GetById(style().image[Look::kNormal].package, pictures::kHistoryFill);
  if (!fill) return;
  const graphics::Rect bounds = ToRect(GetView().GetLocalBounds());
  graphics::Path area;
  area.MoveTo({0, bounds.bottom});
  for (const Point point : points) area.LineTo(point);
  area.LineTo({points.back().x, bounds.bottom});
  const auto saved = canvas.Save();
  canvas.ClipPath(area);
  canvas.DrawBitmap(fill->bitmap(), fill->bitmap().bounds(), bounds);
}

void CCurvePreview::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  const std::vector<Point> points = GetPoints();
  if (points.empty()) return;
  if (!display_.shows_fan_curve) FillBelow(canvas, points);
  canvas.DrawPolyline(points,
                      {.colour = display_.shows_fan_curve ? curve_colour_ : kHistoryColour, .anti_alias = true});
}

}  // namespace velk::gui
