/*
 * Turns either a fan record or a row of samples into a list of corners and draws them as a line
 * over a filled area. ApplyAttributes takes in the records, the origin and the colour, and its
 * kWidth entry sizes the buffer that callers fill through EditSamples. Paint asks GetPoints for
 * the corners anew in each pass, and display_.shows_fan_curve decides both which corners come back
 * and how they are drawn.
 */
#include "gui/widgets/pictures/curve_preview.h"

#include <algorithm>

#include "resources/picture_ids.h"

namespace velk::gui {
namespace {

using graphics::Point;

constexpr graphics::Colour kHistoryColour = 0x77FFFFFF;

// The fan curve stands over a grid of equal cells, with the area below it in a faint shade of its colour and a dot
// on each of its points.
constexpr int kGridColumns = 4;
constexpr int kGridRows = 3;
constexpr graphics::Colour kGridColour = 0xFF2C2E31;
constexpr uint8_t kAreaAlpha = 0x30;
constexpr float kDotRadius = 4;
// Where the curve rises from the bottom edge, and where it meets the left edge at its first duty.
constexpr size_t kLeftEdgeCorners = 2;

// From the bottom edge up to the curve and back down to the edge at its end.
graphics::Path AreaBelow(std::span<const Point> points, float bottom) {
  // The list must not be empty, as its front and back are read. Paint returns early when there are
  // no corners.
  graphics::Path area;
  area.MoveTo({points.front().x, bottom});
  for (const Point point : points) area.LineTo(point);
  area.LineTo({points.back().x, bottom});
  return area;
}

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
  // Each width entry resets the history to zeros, even if the width is the same, and ends the use
  // of a span that EditSamples gave out before. A negative width counts as 0.
  if (entry.id == Attribute::kWidth) samples_.assign(std::max(entry.AsInt(), 0), 0);
  // The bytes go straight over the struct, so its layout has to stay that of the record.
  if (entry.id == Attribute::kFanRecord) CopyZeroExtended(MutableBytesOf(fan_), entry.AsRecord());
  if (entry.id == Attribute::kCurveDisplay) CopyZeroExtended(MutableBytesOf(display_), entry.AsRecord());
  if (entry.id == Attribute::kPlotOriginX) origin_.x = static_cast<float>(entry.AsInt());
  if (entry.id == Attribute::kPlotOriginY) origin_.y = static_cast<float>(entry.AsInt());
  if (entry.id == Attribute::kCurveColour) curve_colour_ = entry.AsColour();
}

std::span<uint16_t> CCurvePreview::EditSamples() {
  // The redraw is requested ahead of the caller's writes, which works because painting comes in a
  // later pass.
  GetView().Redraw();
  return samples_;
}

std::vector<Point> CCurvePreview::GetPoints() const {
  return display_.shows_fan_curve ? GetFanPoints() : GetHistoryPoints();
}

std::vector<Point> CCurvePreview::GetFanPoints() const {
  if (!fan_.Curve(fan_.profile)) return {};
  // This is a copy, so the change to its first duty stays out of fan_.
  FanCurveSet curve = *fan_.Curve(fan_.profile);
  // The manual curve starts level with its second point; the duty stored for the first one is not
  // drawn.
  if (fan_.profile == FanProfile::kManual) curve.duty[0] = curve.duty[1];
  const auto at = [this](uint32_t x, uint32_t y) {
    return Point{static_cast<float>(x) + origin_.x, static_cast<float>(y) + origin_.y};
  };
  // Two corners at the left edge, five points and one corner at the right make eight. With a frame
  // 100 high and an origin of (10, 5), the first corner is (10, 95), and a point stored as (40,
  // 30) lands on (50, 35).
  std::vector<Point> points{{origin_.x, static_cast<float>(GetFrameView().GetHeight()) - origin_.y},
                            at(0, curve.duty[0])};
  for (size_t index = 0; index < kFanCurvePoints; ++index)
    points.push_back(at(curve.temperature[index], curve.duty[index]));
  points.push_back({static_cast<float>(GetView().GetWidth()) - origin_.x, points.back().y});
  return points;
}

std::vector<Point> CCurvePreview::GetHistoryPoints() const {
  // The full scale is a divisor below.
  if (display_.full_scale == 0) return {};
  const int64_t height = GetView().GetHeight();
  std::vector<Point> points;
  for (const uint16_t sample : samples_) {
    // y grows downward, so the scaled sample is taken off the height: at a height of 60 and a full
    // scale of 100, a sample of 25 gives 60 - 15 = 45. A sample above the full scale gives a
    // negative y, above the top edge.
    const int64_t y = height - height * sample / display_.full_scale;
    points.push_back({static_cast<float>(points.size()), static_cast<float>(y)});
  }
  return points;
}

void CCurvePreview::FillBelow(graphics::Canvas& canvas, std::span<const Point> points) const {
  const auto fill = GetImageCache().GetById(style().image[Look::kNormal].package, pictures::kHistoryFill);
  // Without the picture the area stays unfilled, and Paint still draws the line.
  if (!fill) return;
  const graphics::Rect bounds = ToRect(GetView().GetLocalBounds());
  const auto saved = canvas.Save();
  // The picture covers the whole widget, and the clip lets through the part below the curve.
  canvas.ClipPath(AreaBelow(points, bounds.bottom));
  canvas.DrawBitmap(fill->bitmap(), fill->bitmap().bounds(), bounds);
}

void CCurvePreview::DrawGrid(graphics::Canvas& canvas) const {
  const auto width = static_cast<float>(GetView().GetWidth());
  const auto height = static_cast<float>(GetView().GetHeight());
  const graphics::Paint line{.colour = kGridColour};
  // Starting at 1 leaves out the outer edges: a width of 200 gets lines at 50, 100 and 150.
  for (int column = 1; column < kGridColumns; ++column) {
    const float x = width * static_cast<float>(column) / kGridColumns;
    canvas.DrawLine({x, 0}, {x, height}, line);
  }
  for (int row = 1; row < kGridRows; ++row) {
    const float y = height * static_cast<float>(row) / kGridRows;
    canvas.DrawLine({0, y}, {width, y}, line);
  }
}

void CCurvePreview::DrawFanCurve(graphics::Canvas& canvas, std::span<const Point> points) const {
  DrawGrid(canvas);
  {
    // The inner scope ends the clip before the line and the dots are drawn, since both reach
    // outside the area.
    const auto saved = canvas.Save();
    canvas.ClipPath(AreaBelow(points, static_cast<float>(GetView().GetHeight())));
    canvas.DrawRect(ToRect(GetView().GetLocalBounds()), {.colour = graphics::WithAlpha(curve_colour_, kAreaAlpha)});
  }
  const graphics::Paint curve{.colour = curve_colour_, .anti_alias = true};
  canvas.DrawPolyline(points, curve);
  // Past the two corners at the left edge come the points of the record.
  for (const Point point : points.subspan(kLeftEdgeCorners, kFanCurvePoints)) {
    // A square whose corners are rounded by half its side is a circle.
    const graphics::Rect dot{point.x - kDotRadius, point.y - kDotRadius, point.x + kDotRadius, point.y + kDotRadius};
    canvas.DrawRoundRect(dot, kDotRadius, curve);
  }
}

void CCurvePreview::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  const std::vector<Point> points = GetPoints();
  if (points.empty()) return;
  if (display_.shows_fan_curve) return DrawFanCurve(canvas, points);
  FillBelow(canvas, points);
  canvas.DrawPolyline(points, {.colour = kHistoryColour, .anti_alias = true});
}

}  // namespace velk::gui
