/*
 * Shows the real-time clock in three labels, the time at the left and the date above the weekday
 * beside it, with a button at the right. The timer and ApplyAttributes both run OnClockTick, which
 * reads the clock once and rewrites a label only when its text differs. A select on the button
 * goes through Activate, so it is reported just as a select on the control itself. The labels are
 * placed from the view's height, and their colour follows hover and focus.
 */
#include "gui/widgets/controls/clock_display.h"

#include "engine/hii_strings.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/loop/timer_manager.h"
#include "gui/widgets/controls/inner_widgets.h"
#include "platform/firmware.h"

namespace velk::gui {
namespace {

constexpr int kTimeSize = 28;
constexpr int kDateSize = 12;
constexpr int kDateWidth = 70;
// The longest name of a day, which may reach below the button.
constexpr int kDayWidth = 80;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 7;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;

constexpr int kButtonSide = 18;

// Ten times a second, so only a change may cost a repaint.
void Update(CTextLabel& label, std::u16string_view text) {
  if (label.GetText() != text) label.SetText(text);
}

// `middle` is the vertical centre of the label. The size has to be set first, because the top edge
// is worked out from the view's height.
void Place(CTextLabel& label, int x, int middle, int width, int height) {
  label.GetView().SetSize(ScaleX(width), ScaleY(height));
  label.GetView().SetPosition(ScaleX(x), ScaleY(middle - label.GetView().GetHeight() / 2));
}

}  // namespace

// `timer_` is declared last, so the label references that its callback uses are bound before the
// timer is created.
CClockDisplay::CClockDisplay(CView& parent)
    : CWidget{parent},
      time_{AddSingleLineLabel(GetFrameView(), kTimeSize, TextAlignment::kCentre)},
      date_{AddSingleLineLabel(GetFrameView(), kDateSize)},
      weekday_{AddSingleLineLabel(GetFrameView(), kDateSize)},
      button_{GetFrameView().Add<CTextButton>()},
      timer_{GetTimerManager().AddCallbackTimer(GetView(), 1, [this] { OnClockTick(); })} {
  SetClassRecord(kClass);
  SetFocusable(true);
  for (CTextLabel* label : {&time_, &date_, &weekday_}) label->GetView().SetForegroundColour(graphics::kWhite);
  button_.GetView().SetSize(ScaleX(kButtonSide), ScaleY(kButtonSide));
  // At 152 before scaling, where the date column ends: it starts at 82 and is 70 wide.
  button_.GetView().SetX(ScaleX(kDateWidth + kTimeWidth));
  OwnPart(button_, [this](const WidgetEvent& event) {
    if (event.code == engine::ACTION_SELECT) Activate();
  });
}

// The base class has to take the attributes first, as the icons and the font are read back from
// style(). The direct call of OnClockTick fills the labels without waiting for the timer.
void CClockDisplay::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) ShowIcon(entry.id);
  for (CTextLabel* label : {&time_, &date_, &weekday_}) label->EditStyle().font_id = style().font;
  OnClockTick();
  PlaceLabels();
}

// The button has one picture: the icon that the attributes name last.
void CClockDisplay::ShowIcon(Attribute attribute) {
  using enum Attribute;
  CView& view = button_.GetView();
  if (attribute == kIconPackage || attribute == kIconId) style().icon[Look::kNormal].ShowIn(view);
  if (attribute == kFocusedIconPackage || attribute == kFocusedIconId) style().icon[Look::kFocused].ShowIn(view);
  if (attribute == kInactiveIconPackage || attribute == kInactiveIconId) style().icon[Look::kInactive].ShowIn(view);
}

// With a height of 40 and before scaling, the date is centred at 40 / 4 + 7 = 17, the weekday 15
// lower at 32, and the time at 20.
void CClockDisplay::PlaceLabels() {
  const int height = GetView().GetHeight();
  Place(date_, kTimeWidth, height / 4 + kDateDrop, kDateWidth, kDateHeight);
  Place(weekday_, kTimeWidth, height / 4 + kDateDrop + kDateHeight, kDayWidth, kDateHeight);
  Place(time_, 0, height / 2, kTimeWidth, kTimeHeight);
}

// One reading serves all three labels, so they cannot show different moments.
void CClockDisplay::OnClockTick() {
  const auto now = GetTime();
  if (!now) return;
  Update(date_, *ValueToText(BytesOf(*now), VALUE_DATE));
  Update(time_, *ValueToText(BytesOf(*now), VALUE_TIME_HM));
  Update(weekday_, engine::WeekdayName(*now));
}

void CClockDisplay::SetState(WidgetState state) {
  CWidget::SetState(state);
  button_.SetState(state);
}

// Hover wins over focus when both apply.
void CClockDisplay::RefreshStateLook() {
  const Look look = IsHovered() ? Look::kHover : IsFocused() ? Look::kFocused : Look::kNormal;
  for (CTextLabel* label : {&time_, &date_, &weekday_}) UpdateTextColour(label->GetView(), style().text[look]);
}

void CClockDisplay::OnHoverIn(const PointerEvent& event) {
  if (HoverInAndRefresh(event)) CViewController::OnPointerEnter(event);
}

void CClockDisplay::OnHoverOut(const PointerEvent& event) {
  if (HoverOutAndRefresh(event)) CViewController::OnPointerLeave(event);
}

}  // namespace velk::gui
