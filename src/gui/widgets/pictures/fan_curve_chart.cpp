/*
 * Shows the curve of a fan profile and lets the inner points of the manual one be dragged. The
 * points are child views of the plot; the layout keeps five of them, listens to their movement and
 * corrects it. The chart holds the saved curve in record_ and the live one in the views, and
 * SavePoints and RestorePoints copy between the two. Positions are stored as pixels, and the
 * conversions to degrees and percent serve the limits and the tooltip. Five points have to be in
 * the plot before SetMode, which otherwise has none to show.
 */
#include "gui/widgets/pictures/fan_curve_chart.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/framework/text/label_box.h"

namespace velk::gui {
namespace {

using graphics::Point;

constexpr int kHundred = 100;
constexpr int kSmallestStep = 5;
constexpr graphics::Colour kPresetColour = 0xFFF2B700;
constexpr graphics::Colour kSavedColour = 0xFFCCCCCC;
constexpr graphics::Colour kLiveColour = 0xFFFF0000;
constexpr float kCurveWidth = 2;

// The tooltip's place below the pointer, its size, and how much room it needs on the screen.
constexpr int kTooltipDrop = 32;
constexpr int kTooltipWidth = 140;
constexpr int kTooltipHeight = 25;
constexpr int kTooltipRoomX = 115;
// This is the drop of 32 and the height of 25 together.
constexpr int kTooltipRoomY = 57;

// Half up, and toward zero below zero.
int Round(float value) { return static_cast<int>(std::trunc(value + 0.5F)); }

CWidget* WidgetOf(const CView& view) { return view.GetControllerAs<CWidget>(); }

// A coordinate that is already right is left alone. The layout listens to both coordinates and its
// handlers place points through here, so this is what lets a chain of corrections come to rest.
void Place(CView& view, int x, int y) {
  if (view.GetX() != x) view.SetX(x);
  if (view.GetY() != y) view.SetY(y);
}

void ShowTooltip(const CView& point) {
  CWidget* widget = WidgetOf(point);
  CScreenSurface& surface = GetScreenSurface();
  CView* tooltip = surface.GetTooltipView();
  const CView* cursor = surface.GetCursorView();
  const CView* root = surface.GetRootView();
  // The tooltip belongs to a drag in progress, so points moved by code, as in RestorePoints, do
  // not bring it up.
  if (!widget || !widget->move_tracker().IsActive() || !tooltip || !cursor || !root) return;
  const int x = cursor->GetAbsX();
  const int y = cursor->GetAbsY();
  // Too close to the right or bottom edge, the tooltip is left as it was. On a root 1000 wide, 884
  // is the last x that passes.
  if (x + kTooltipRoomX >= root->GetWidth() || y + kTooltipRoomY >= root->GetHeight()) return;
  tooltip->SetPosition(x, y + kTooltipDrop);
  tooltip->SetSize(kTooltipWidth, kTooltipHeight);
  tooltip->SetVisible(true);
  tooltip->BringToFront();
  if (auto* box = tooltip->GetControllerAs<CLabelBox>()) {
    box->SetText(
        Format(u"Temperature: %d\u00B0C\nFan Power Duty: %d%%", TemperatureAt(point.GetX()), DutyAt(point.GetY())));
  }
}

void HideTooltip() {
  CView* tooltip = GetScreenSurface().GetTooltipView();
  if (!tooltip) return;
  if (auto* box = tooltip->GetControllerAs<CLabelBox>()) box->SetText(u"");
  tooltip->SetPosition(0, 0);
  tooltip->SetSize(0, 0);
  tooltip->SetVisible(false);
  tooltip->SendToBack();
  tooltip->Invalidate();
}

}  // namespace

// The left edge of the plot is 0 degrees and its full width is 100. An x outside the plot gives a
// temperature outside that range.
int TemperatureAt(int x) { return Round(static_cast<float>(x) * kHundred / kPlotWidth); }
int XOfTemperature(int temperature) { return Round(static_cast<float>(temperature) * kPlotWidth / kHundred); }
// y grows downward, so the top edge is 100 percent and kPlotHeight is 0.
int DutyAt(int y) { return Round(static_cast<float>(kPlotHeight - y) * kHundred / kPlotHeight); }

// The result is all five points or nothing, so callers need no null checks of their own.
std::optional<CFanChartLayout::Points> CFanChartLayout::GetPoints() const {
  Points points{};
  for (size_t index = 0; index < points.size(); ++index) {
    points[index] = points_[index].get();
    if (!points[index]) return std::nullopt;
  }
  return points;
}

void CFanChartLayout::OnChildAdded(CView& plot, CView& point) {
  point.SetAcceptsPointer(true);
  point.SetLayoutExcluded(true);
  if (CWidget* widget = WidgetOf(point)) {
    widget->SetDragMode(DragMode::kMove);
    widget->move_tracker().SetAxes(Axes::kBoth);
  }
  // The listeners hold a reference to the layout, so it lasts at least as long as they do.
  const RefPtr<CFanChartLayout> self{this};
  point.AddListener(plot, kXChanged, [self, &plot] { self->DragAcross(plot); });
  point.AddListener(plot, kYChanged, [self, &plot] { self->DragUpOrDown(plot); });
  // Points beyond the fifth are not part of the curve.
  if (count_ < points_.size()) points_[count_++] = &point;
  // Points start hidden, and SetMode shows the inner ones for the manual profile. The index of a
  // point is the order in which it was added, so the points have to come from left to right.
  point.SetVisible(false);
  CLayout::OnChildAdded(plot, point);
}

void CFanChartLayout::OnChildRemoved(CView& plot, CView& point) {
  point.SetLayoutExcluded(false);
  if (CWidget* widget = WidgetOf(point)) widget->SetDragMode(DragMode::kNone);
  CLayout::OnChildRemoved(plot, point);
}

// The listeners do not say which view has moved, so the last child of the plot counts as the
// dragged one. A neighbour that is pushed along thus leads back to the dragged point and is not
// taken for a drag of its own. There is no result while dragging is off, while one of the five
// points is missing, or when the last child is hidden or not part of the curve.
std::optional<std::pair<CFanChartLayout::Points, size_t>> CFanChartLayout::MovedPoint(const CView& plot) const {
  const std::optional<Points> points = GetPoints();
  const CView* moved = plot.GetLastChild();
  if (!drag_enabled_ || !points || !moved || !moved->IsVisible()) return std::nullopt;
  const auto* found = std::ranges::find(*points, moved);
  if (found == points->end()) return std::nullopt;
  return std::pair{*points, static_cast<size_t>(found - points->begin())};
}

// The inner points keep 5 degrees from each other, and stay between the end points.
void CFanChartLayout::DragAcross(CView& plot) {
  const auto moved = MovedPoint(plot);
  if (!moved) return;
  const auto& [points, index] = *moved;
  const auto at = [&points](size_t k) { return TemperatureAt(points[k]->GetX()); };
  const auto end_of = [&points](size_t k) { return TemperatureAt(points[k]->GetX() + points[k]->GetWidth()); };
  std::optional<int> temperature;
  // Gaps are judged in degrees, from the right edge of one point to the left edge of the next. If
  // point 2 stands at 50 and the right edge of point 1 reaches 50, point 1 goes back to 45. The
  // dragged point gives way and its neighbours stay. Toward point 0 no gap is kept.
  if (index == 1) {
    if (points[1]->GetX() < points[0]->GetX()) {
      temperature = at(0);
    } else if (at(2) <= end_of(1)) {
      temperature = at(2) - kSmallestStep;
    }
  } else if (index == 2) {
    // With an inner neighbour on both sides, the left one is checked first, and the right one when
    // the left is clear.
    if (at(2) <= end_of(1)) {
      temperature = at(1) + kSmallestStep;
    } else if (at(3) <= end_of(2)) {
      temperature = at(3) - kSmallestStep;
    }
  } else if (index == 3) {
    // This mirrors point 1: 5 degrees away from point 2, but as far as the very place of point 4.
    if (at(3) <= end_of(2)) {
      temperature = at(2) + kSmallestStep;
    } else if (points[4]->GetX() < points[3]->GetX()) {
      temperature = at(4);
    }
  }
  // Setting x notifies the listener that leads back here, so an x that is already right is not set
  // again.
  if (temperature && XOfTemperature(*temperature) != points[index]->GetX()) {
    points[index]->SetX(XOfTemperature(*temperature));
  }
  Follow(plot, *points[index]);
}

// The duty never falls from left to right, and the inner points stay between the duties of the end points.
void CFanChartLayout::DragUpOrDown(CView& plot) {
  const auto moved = MovedPoint(plot);
  if (!moved) return;
  const auto& [points, index] = *moved;
  CView& point = *points[index];
  // The limit is kept from going negative, since std::clamp needs an upper bound that is not below
  // the lower one.
  const int lowest = std::max(plot.GetHeight() - point.GetHeight(), 0);
  Place(point, point.GetX(), std::clamp(point.GetY(), 0, lowest));
  if (index > 0) {
    // A smaller y is a higher duty. The hidden first point acts as a floor: the dragged point
    // cannot sink below its duty.
    if (!points[0]->IsVisible() && points[0]->GetY() < point.GetY()) Place(point, point.GetX(), points[0]->GetY());
    // Neighbours on the left with a higher duty are pulled down along with the point. With points
    // 0 to 3 at y 100, 80, 60 and 40, dragging point 3 down to 70 takes point 2 to 70 and stops at
    // point 1, which is low enough.
    for (size_t k = index; k > 0 && points[k - 1]->IsVisible() && points[k - 1]->GetY() < point.GetY(); --k) {
      Place(*points[k - 1], points[k - 1]->GetX(), point.GetY());
    }
  }
  if (index + 1 < points.size()) {
    const CView& last = *points.back();
    // The hidden last point is the ceiling. It is applied before the loop, so the neighbours
    // follow to the limited duty.
    if (!last.IsVisible() && point.GetY() < last.GetY()) Place(point, point.GetX(), last.GetY());
    // From the same start, with the last point at y 0, raising point 1 to 30 brings points 2 and 3
    // up to 30 as well.
    for (size_t k = index + 1; k < points.size() && points[k]->IsVisible() && points[k]->GetY() > point.GetY(); ++k) {
      Place(*points[k], points[k]->GetX(), point.GetY());
    }
  }
  Follow(plot, point);
}

void CFanChartLayout::Follow(CView& plot, const CView& point) const {
  // The curves are painted by the chart around the plot, so the chart is what needs the redraw.
  if (CView* chart = plot.GetControlledAncestor()) chart->Redraw();
  ShowTooltip(point);
}

CFanCurveChart::CFanCurveChart(CView& parent)
    : CWidget{parent}, plot_{GetFrameView().AddChild()}, layout_{MakeRef<CFanChartLayout>()} {
  SetClassRecord(kClass);
  // The layout has to be in place before the points are added, as it gets to know them through
  // OnChildAdded.
  plot_.SetLayout(layout_);
}

void CFanCurveChart::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    // An empty record keeps the former one. Loading a record does not move the points;
    // RestorePoints does that.
    if (entry.id == Attribute::kFanRecord && !entry.AsRecord().empty()) {
      CopyZeroExtended(MutableBytesOf(record_), entry.AsRecord());
      // These are working copies. SetFanOff changes its copy, and the record follows in
      // SavePoints.
      fan_off_ = record_.fan_off != 0;
      header_type_ = record_.header_type;
    }
    if (entry.id == Attribute::kPlotOriginX) origin_.x = static_cast<float>(entry.AsInt());
    if (entry.id == Attribute::kPlotOriginY) origin_.y = static_cast<float>(entry.AsInt());
  }
  GetView().Redraw();
}

void CFanCurveChart::SetMode(FanProfile profile) {
  mode_ = profile;
  const bool manual = profile == FanProfile::kManual;
  layout_->SetDragEnabled(manual);
  // The two end points stay hidden even in the manual profile. That keeps MovedPoint from picking
  // them and makes them the fixed limits of DragUpOrDown.
  if (const auto points = layout_->GetPoints()) {
    for (size_t index = 0; index < points->size(); ++index) {
      (*points)[index]->SetVisible(manual && index != 0 && index + 1 != points->size());
    }
  }
  GetView().Redraw();
}

void CFanCurveChart::SetFanOff(bool off) {
  // In the manual profile this reshapes the saved and the live curve alike, since ManualCurve
  // reads the one flag for both.
  fan_off_ = off;
  GetView().Redraw();
}

std::array<int32_t, 2 * kFanCurvePoints> CFanCurveChart::GetPoints() const {
  // The five x come first and then the five y, so point 2 is found at 2 and 7. Without five points
  // all ten are zero.
  std::array<int32_t, 2 * kFanCurvePoints> coordinates{};
  const auto points = layout_->GetPoints();
  if (!points) return coordinates;
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    coordinates[index] = (*points)[index]->GetX();
    coordinates[index + kFanCurvePoints] = (*points)[index]->GetY();
  }
  return coordinates;
}

void CFanCurveChart::SavePoints() {
  if (const auto points = layout_->GetPoints()) {
    for (size_t index = 0; index < kFanCurvePoints; ++index) {
      record_.manual.temperature[index] = static_cast<uint32_t>((*points)[index]->GetX());
      record_.manual.duty[index] = static_cast<uint32_t>((*points)[index]->GetY());
    }
  }
  // The header type and the fan-off flag are stored whatever the mode, even without five points.
  // The mark for changes is cleared in the manual profile alone.
  record_.header_type = header_type_;
  record_.fan_off = fan_off_ ? 1 : 0;
  if (mode_ == FanProfile::kManual) changed_ = false;
  GetView().Redraw();
}

void CFanCurveChart::RestorePoints() {
  if (mode_ != FanProfile::kManual) return;
  if (const auto points = layout_->GetPoints()) {
    for (size_t index = 0; index < kFanCurvePoints; ++index) {
      // Moving a point notifies the layout, whose handlers may correct the position.
      Place(*(*points)[index], static_cast<int>(record_.manual.temperature[index]),
            static_cast<int>(record_.manual.duty[index]));
    }
  }
  // This writes the positions where the points ended up back to the record and clears changed_.
  // The current fan_off_ and header_type_ are saved along with them, not restored.
  SavePoints();
}

void CFanCurveChart::OnPointerUp(const PointerEvent& /*event*/) {
  GetView().Redraw();
  HideTooltip();
  // A release of the pointer counts as a change without a comparison of positions.
  changed_ = true;
  if (HasCallback() && GetActionId() != ActionId::kNone) Report(engine::ACTION_SELECT);
}

Point CFanCurveChart::At(float x, float y) const { return {origin_.x + x, origin_.y + y}; }

// Along the bottom from the left, up to the first point, through the points, and on to the right.
std::vector<Point> CFanCurveChart::PresetCurve(const FanCurveSet& curve) const {
  const auto floor = static_cast<float>(GetFrameView().GetHeight()) - origin_.y;
  std::vector<Point> corners{{origin_.x, floor}, At(0, static_cast<float>(curve.duty[0]))};
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    corners.push_back(At(static_cast<float>(curve.temperature[index]), static_cast<float>(curve.duty[index])));
  }
  // The curve runs level from the last point to a right margin as wide as the left one.
  corners.push_back({static_cast<float>(GetView().GetWidth()) - origin_.x, corners.back().y});
  return corners;
}

// The first point is none of its corners. With the fan off, the curve runs along the bottom up to the second point.
std::vector<Point> CFanCurveChart::ManualCurve(const std::array<Point, kFanCurvePoints>& points) const {
  const auto floor = static_cast<float>(GetFrameView().GetHeight()) - origin_.y;
  const Point second = At(points[1].x, points[1].y);
  // The second point stands twice, which makes eight corners, as many as PresetCurve gives. With
  // the fan on, the curve meets the left edge at the height of the second point and runs level to
  // it.
  std::vector<Point> corners{
      {origin_.x, floor}, fan_off_ ? Point{second.x, floor} : Point{origin_.x, second.y}, second, second};
  for (size_t index = 2; index < kFanCurvePoints; ++index) corners.push_back(At(points[index].x, points[index].y));
  corners.push_back({static_cast<float>(GetView().GetWidth()) - origin_.x, corners.back().y});
  return corners;
}

std::vector<std::vector<Point>> CFanCurveChart::GetCurves() const {
  if (mode_ != FanProfile::kManual) {
    const FanCurveSet* curve = record_.Curve(mode_);
    // A plot without children shows no preset curve, although its corners come from the record.
    if (!curve || layout_->GetItems().empty()) return {};
    return {PresetCurve(*curve)};
  }
  const auto points = layout_->GetPoints();
  if (!points) return {};
  std::array<Point, kFanCurvePoints> saved{};
  std::array<Point, kFanCurvePoints> live{};
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    saved[index] = {static_cast<float>(record_.manual.temperature[index]),
                    static_cast<float>(record_.manual.duty[index])};
    live[index] = {static_cast<float>((*points)[index]->GetX()), static_cast<float>((*points)[index]->GetY())};
  }
  // Paint picks the colours by this order. The live curve is drawn second and so covers the saved
  // one where they agree.
  return {ManualCurve(saved), ManualCurve(live)};
}

void CFanCurveChart::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  const std::vector<std::vector<Point>> curves = GetCurves();
  const bool manual = mode_ == FanProfile::kManual;
  for (size_t index = 0; index < curves.size(); ++index) {
    const graphics::Colour colour = !manual ? kPresetColour : index == 0 ? kSavedColour : kLiveColour;
    canvas.DrawPolyline(curves[index],
                        {.colour = colour, .style = graphics::PaintStyle::kStroke, .stroke_width = kCurveWidth});
  }
}

void CFanCurveChart::OnWidthChanged() {
  CWidget::OnWidthChanged();
  plot_.SetWidth(GetFrameView().GetWidth());
}

void CFanCurveChart::OnHeightChanged() {
  CWidget::OnHeightChanged();
  // DragUpOrDown takes its lower limit for the points from this height.
  plot_.SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
