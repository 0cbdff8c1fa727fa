/*
 * Turns a loaded on/off value and the current look into one picture and two label colours.
 * Attributes fill two tables of pictures, one for each value, and RefreshStateLook picks from
 * them. A click or a select leaves the value alone and reports the opposite one. The new value
 * becomes visible when SetUserData has stored it and RefreshStateLook has run after that.
 */
#include "gui/widgets/controls/toggle_switch.h"

#include "gui/widgets/controls/inner_widgets.h"

namespace velk::gui {
namespace {

using enum Attribute;

constexpr int kTextSize = 14;

struct PictureAttributes {
  Look look;
  bool on;
  Attribute file;
  Attribute package;
  Attribute id;
};

// The attributes named pressed fill the slots of Look::kInactive, because RefreshStateLook uses
// that look while the switch is pressed. Three attributes make up one picture.
constexpr PictureAttributes kPictures[] = {
    {Look::kNormal, true, kOnFile, kOnPackage, kOnId},
    {Look::kNormal, false, kOffFile, kOffPackage, kOffId},
    {Look::kFocused, true, kFocusedOnFile, kFocusedOnPackage, kFocusedOnId},
    {Look::kFocused, false, kFocusedOffFile, kFocusedOffPackage, kFocusedOffId},
    {Look::kInactive, true, kPressedOnFile, kPressedOnPackage, kPressedOnId},
    {Look::kInactive, false, kPressedOffFile, kPressedOffPackage, kPressedOffId},
    {Look::kHover, true, kHoverOnFile, kHoverOnPackage, kHoverOnId},
    {Look::kHover, false, kHoverOffFile, kHoverOffPackage, kHoverOffId},
    {Look::kHoverFocused, true, kHoverFocusedOnFile, kHoverFocusedOnPackage, kHoverFocusedOnId},
    {Look::kHoverFocused, false, kHoverFocusedOffFile, kHoverFocusedOffPackage, kHoverFocusedOffId},
};

}  // namespace

CToggleSwitch::CToggleSwitch(CView& parent)
    : CWidget{parent},
      picture_{GetFrameView().AddChild()},
      left_label_{AddSingleLineLabel(picture_, kTextSize, TextAlignment::kCentre)},
      right_label_{AddSingleLineLabel(picture_, kTextSize, TextAlignment::kCentre)} {
  SetClassRecord(kClass);
  for (CTextLabel* label : {&left_label_, &right_label_})
    label->GetView().SetForegroundColour(WidgetStyle::kDefaultHighlight);
  ShowLabels(SwitchStyle::kOnOff);
}

void CToggleSwitch::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    TakePicture(entry);
    if (entry.id == kSwitchStyle) ShowLabels(entry.As<SwitchStyle>());
  }
  // Comes once after the loop, since a picture can be spread over three entries and is complete
  // when all of them have been read.
  RefreshStateLook();
}

void CToggleSwitch::TakePicture(const AttributeEntry& entry) {
  for (const PictureAttributes& row : kPictures) {
    ImageSource& source = (row.on ? on_pictures_ : off_pictures_)[row.look];
    if (entry.id == row.file) source.file = entry.AsGuid();
    if (entry.id == row.package) source.package = entry.AsGuid();
    if (entry.id == row.id) source.id = entry.AsImageId();
  }
}

void CToggleSwitch::ShowLabels(SwitchStyle style) {
  // Every style but kOnOff sets the PWM and DC texts, even kNoLabels, for which the last step
  // hides both labels.
  left_label_.SetText(style == SwitchStyle::kOnOff ? u"On" : u"PWM");
  right_label_.SetText(style == SwitchStyle::kOnOff ? u"Off" : u"DC");
  for (CTextLabel* label : {&left_label_, &right_label_}) label->GetView().SetVisible(style != SwitchStyle::kNoLabels);
}

void CToggleSwitch::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  // An empty value keeps the state as it was. Otherwise the first byte decides and the rest is
  // ignored.
  if (!value.empty()) on_ = value.front() != std::byte{0};
}

void CToggleSwitch::RefreshStateLook() {
  const Look look = IsPressed() ? Look::kInactive : GetLook();
  // A look other than kNormal needs both of its pictures before either is shown. If one is
  // missing, the picture shown last stays.
  const bool has_both = on_pictures_[look].IsSet() && off_pictures_[look].IsSet();
  if (has_both || look == Look::kNormal) (on_ ? on_pictures_ : off_pictures_)[look].ShowIn(picture_);
  // The label of the current value takes the colour of the look, the other one the inactive
  // colour. While pressed, both come out inactive, because the look is kInactive then.
  UpdateTextColour(left_label_.GetView(), style().text[on_ ? look : Look::kInactive]);
  UpdateTextColour(right_label_.GetView(), style().text[on_ ? Look::kInactive : look]);
}

void CToggleSwitch::Activate() {
  if (GetView().IsFocusable()) Report(engine::ACTION_SELECT, on_ ? 0 : 1);
}

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView().GetWidth() / 2;
  // With a width of 100 the middle is 50: while on, x from 51 acts, and while off, x up to 49. A
  // click at exactly 50 does nothing in either state.
  if (on_ ? event.x > middle : event.x < middle) ClickActivates();
}

void CToggleSwitch::OnHoverIn(const PointerEvent& event) {
  if (HoverInAndRefresh(event)) ReportIfFocusable(ITEM_EVENT_HOVER_IN, 0);
}

void CToggleSwitch::OnHoverOut(const PointerEvent& event) {
  if (HoverOutAndRefresh(event)) ReportIfFocusable(ITEM_EVENT_HOVER_OUT, 1);
}

void CToggleSwitch::OnWidthChanged() {
  CWidget::OnWidthChanged();
  const int width = GetFrameView().GetWidth();
  picture_.SetWidth(width);
  // Halves are whole pixels: a width of 101 gives two labels of 50, the right one starting at 50,
  // and the last column has no label.
  left_label_.GetView().SetWidth(width / 2);
  right_label_.GetView().SetWidth(width / 2);
  right_label_.GetView().SetX(width / 2);
}

void CToggleSwitch::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CView* view : {&picture_, &left_label_.GetView(), &right_label_.GetView()})
    view->SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
