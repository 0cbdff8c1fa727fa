/*
 * Paints an arc of ticks with numbers and turns two needle views to a reading on the same arc.
 * GetTicks works out the ticks from the start and end angles, for Paint as well as for
 * GetTickLabels. SetUserData maps a reading to an angle, with kFullScale at the end of the arc,
 * and sets the text. The first tick and the needles at a reading of 0 share the turn kArcOffset +
 * start_angle_, so the two places must change together.
 */
#include "gui/widgets/pictures/dial_gauge.h"

#include <variant>

namespace velk::gui {
namespace {

using graphics::Colour;
using graphics::Point;

// The right of the dial is 0 degrees; the arc is counted from its bottom.
constexpr int kArcOffset = 90;
constexpr int kTickStep = 6;
constexpr int kTicksPerMajor = 5;
constexpr int kMajorStep = kTickStep * kTicksPerMajor;
constexpr int kFullTurn = 360;
constexpr int kNeedlePivot = 100;
constexpr float kValueLabelPlace = 0.57F;
constexpr float kInnerRatio = 0.8F;

struct TickLook {
  int width;
  int length;
  Colour colour;
};
constexpr TickLook kMajorTick{3, 8, 0xFFD06515};
constexpr TickLook kMinorTick{2, 5, 0xFF404040};
constexpr Colour kLabelColour = 0xFF404040;
constexpr int kLabelSize = 10;
constexpr int kLabelGap = 20;
constexpr double kLargestLabel = 1'000'000'000;
constexpr int kValueTextSize = 18;
constexpr Colour kValueColour = 0xFF404040;

// The limit is checked before the cast, since converting a double beyond the range of int is
// undefined. The fraction is cut off, so 112.5 reads 112.
std::string LabelText(double value) { return value > kLargestLabel ? "NAN" : std::to_string(static_cast<int>(value)); }

}  // namespace

CVerticalScale::CVerticalScale(CView& parent)
    : CWidget{parent},
      needle_shadow_{GetFrameView().AddChild()},
      needle_{GetFrameView().AddChild()},
      value_label_{GetFrameView().Add<CTextLabel>()} {
  SetClassRecord(kClass);
  GetView().SetPaints(true);
  // Both needles get the same pivot and the same turn, here and in later steps, so the shadow
  // stays with its needle. Until a value arrives they stand where a reading of 0 puts them for a
  // start angle of 0.
  for (CView* needle : {&needle_shadow_, &needle_}) {
    needle->SetPivotX(kNeedlePivot);
    needle->SetPivotY(kNeedlePivot);
    needle->SetRotation(kArcOffset);
  }
  CView& label = value_label_.GetView();
  label.SetFitBoth(true);
  label.SetForegroundColour(kValueColour);
  value_label_.EditStyle().size = kValueTextSize;
  value_label_.EditStyle().horizontal = TextAlignment::kCentre;
  value_label_.SetText(u"0");
}

void CVerticalScale::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  // The pictures by id have no package of their own to be looked up in, so they show nothing.
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kDialFile) ImageSource{.file = entry.AsGuid()}.ShowIn(GetView());
    if (entry.id == Attribute::kNeedleFile) ImageSource{.file = entry.AsGuid()}.ShowIn(needle_);
    if (entry.id == Attribute::kNeedleShadowFile) ImageSource{.file = entry.AsGuid()}.ShowIn(needle_shadow_);
    if (entry.id == Attribute::kStartAngle) start_angle_ = entry.AsInt();
    if (entry.id == Attribute::kEndAngle) end_angle_ = entry.AsInt();
  }
  // New angles reach the ticks with this redraw, and the needles at the next SetUserData.
  GetView().Redraw();
}

DisplayMode CVerticalScale::GetDisplayMode() const {
  // get_if gives null when the value record holds another kind. The display of the limits counts
  // for signed types; all else is shown as kSignedDecimal.
  const auto* limits = std::get_if<NumericLimits>(&GetValueRecord());
  return limits && IsSignedType(GetValueType()) ? limits->display : DisplayMode::kSignedDecimal;
}

void CVerticalScale::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  // The angle takes the value as an unsigned 16-bit number, while the text below goes by the
  // widget's own value type.
  const auto reading = static_cast<int64_t>(LoadTypedInteger(value, VALUE_UINT16));
  // A start of 45, an end of 315 and a reading of 450 give 45 + 90 + 270 * 450 / 900 = 270
  // degrees. Multiplying before the division keeps the precision, and 64 bits hold the product.
  // The result is not limited to the arc.
  const auto angle =
      static_cast<int>(start_angle_ + kArcOffset + int64_t{end_angle_ - start_angle_} * reading / kFullScale);
  for (CView* needle : {&needle_shadow_, &needle_}) needle->SetRotation(angle);
  value_label_.SetText(ValueToText(value, GetValueType(), GetDisplayMode()).value_or(u""));
  PlaceValueLabel();
}

// Ticks stand 6 degrees apart, and every fifth one, counted from the start, is major. A span of
// 270 gives 46 ticks, 10 of them major and labelled 0, 100 and so on up to 900. An end before the
// start gives none.
std::vector<CVerticalScale::Tick> CVerticalScale::GetTicks() const {
  const int span = end_angle_ - start_angle_;
  // A dial without an arc has the one tick at its start.
  const double per_major = span == 0 ? 0 : double{kFullScale} * kMajorStep / span;
  std::vector<Tick> ticks;
  // The sum stays a double and is cut to a whole number just for the text, so rounding does not
  // pile up: a span of 240 steps by 112.5 and reads 0, 112, 225, 337.
  double label = 0;
  for (int offset = 0; offset <= span; offset += kTickStep) {
    Tick& tick = ticks.emplace_back(Tick{.angle = start_angle_ + offset, .major = offset % kMajorStep == 0});
    if (!tick.major) continue;
    // On a full circle the tick at 360 falls on the one at 0 and gets no label, which makes 825
    // the last.
    if (offset != kFullTurn || span != kFullTurn) tick.label = LabelText(label);
    label += per_major;
  }
  return ticks;
}

std::vector<std::string> CVerticalScale::GetTickLabels() const {
  std::vector<std::string> labels;
  for (const Tick& tick : GetTicks()) {
    if (!tick.label.empty()) labels.push_back(tick.label);
  }
  return labels;
}

void CVerticalScale::DrawTick(graphics::Canvas& canvas, const Tick& tick) const {
  const TickLook& look = tick.major ? kMajorTick : kMinorTick;
  const float x = static_cast<float>(GetView().GetWidth()) / 2;
  // Each tick is drawn at the top centre, and the rotation set by Paint brings it to its place.
  // The tick starts a tenth of the height down, about 20 pixels at a height of 200.
  const float top = static_cast<float>(GetView().GetHeight()) * (1 - kInnerRatio) / 2;
  const graphics::Paint line{.colour = look.colour,
                             .anti_alias = true,
                             .style = graphics::PaintStyle::kStroke,
                             .stroke_width = static_cast<float>(look.width)};
  canvas.DrawLine({x, top}, {x, top + static_cast<float>(look.length)}, line);
  if (tick.label.empty()) return;
  // Half the size for each digit, in whole pixels.
  const int label_width = kLabelSize * static_cast<int>(tick.label.size()) / 2;
  const auto label_x = static_cast<float>(GetView().GetWidth() - label_width) / 2;
  canvas.DrawText(tick.label, {label_x, top + static_cast<float>(look.length + kLabelGap)},
                  {.colour = kLabelColour, .anti_alias = true, .text_size = kLabelSize});
}

void CVerticalScale::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  const Point centre{static_cast<float>(GetView().GetWidth()) / 2, static_cast<float>(GetView().GetHeight()) / 2};
  const auto saved = canvas.Save();
  canvas.Rotate(static_cast<float>(kArcOffset + start_angle_), centre);
  // Each turn adds to the ones before, and tick.angle plays no part. The loop therefore relies on
  // GetTicks giving the ticks in order and kTickStep apart.
  for (const Tick& tick : GetTicks()) {
    DrawTick(canvas, tick);
    canvas.Rotate(kTickStep, centre);
  }
}

void CVerticalScale::PlaceValueLabel() {
  const CView& frame = GetFrameView();
  value_label_.GetView().SetPosition(static_cast<int>(static_cast<float>(frame.GetWidth()) * kValueLabelPlace),
                                     static_cast<int>(static_cast<float>(frame.GetHeight()) * kValueLabelPlace));
}

void CVerticalScale::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CView* needle : {&needle_shadow_, &needle_}) needle->SetWidth(GetFrameView().GetWidth());
  PlaceValueLabel();
}

void CVerticalScale::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CView* needle : {&needle_shadow_, &needle_}) needle->SetHeight(GetFrameView().GetHeight());
  PlaceValueLabel();
}

}  // namespace velk::gui
