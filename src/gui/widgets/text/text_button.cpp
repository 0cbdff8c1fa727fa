#include "gui/widgets/text/text_button.h"

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

constexpr int kSideInset = 2;
// From the width of the first of icon and text to the x of the second.
constexpr int kIconGap = 5;
// What a button that fits an icon and a text needs beside the two.
constexpr int kIconRoom = 9;
constexpr int kTextRoom = 4;
constexpr uint8_t kCurrentTint = 0x14;
constexpr int kEndMarkWidth = 16;
constexpr int kEndMarkHeight = 24;
constexpr int kEndMarkMargin = 8;

void CentreVertically(CView& view, const CView& host) { view.SetY(host.GetHeight() / 2 - view.GetHeight() / 2); }

}  // namespace

CTextButton::CTextButton(CView& parent)
    : CWidget{parent},
      label_area_{GetFrameView().AddChild()},
      icon_view_{GetFrameView().AddChild()},
      label_{label_area_.Add<CTextLabel>()} {
  SetClassRecord(kClass);
  SetFocusable(true);
  EditFrameStyle().corner_radius = kControlCornerRadius;
  label_.EditStyle().size = ScaleY(WidgetStyle::kDefaultFontSize);
  label_.GetView().SetForegroundColour(WidgetStyle::kDefaultText);
  label_.GetView().SetFitBoth(true);
  label_.GetView().SetFitHeight(true);
}

void CTextButton::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    ApplyLayoutAttribute(entry);
    ApplyOwnAttribute(entry);
  }
  style().ApplyFontTo(label_);
  const CView& host = GetView();
  CView& text = label_.GetView();
  if (style().background[Look::kNormal] == 0) style().background[Look::kNormal] = host.GetBackgroundColour();
  if (label_background_ == 0) label_background_ = text.GetBackgroundColour();
  text.SetHeight(host.GetHeight());
  text.SetWidth(host.GetWidth() - text.GetX());
}

void CTextButton::ApplyLayoutAttribute(const AttributeEntry& entry) {
  CView& text = label_.GetView();
  switch (entry.id) {
    case Attribute::kTextAlign:
      return text.SetHAlign(entry.As<Alignment>());
    case Attribute::kTextVerticalAlign:
      return text.SetVAlign(entry.As<Alignment>());
    case Attribute::kTextX:
      return text.SetX(entry.AsInt());
    case Attribute::kFitBoth:
      return text.SetFitBoth(entry.AsFlag());
    case Attribute::kFitHeight:
      label_area_.SetFitHeight(true);
      [[fallthrough]];
    case Attribute::kWrapButtonText:
      return text.SetFitBoth(false);
    case Attribute::kShortenText:
      label_.EditStyle().breaks = entry.AsFlag() ? kShortenedLine : BreakMode{};
      return;
    case Attribute::kFitButtonToText:
      fits_text_ = entry.AsFlag();
      return;
    case Attribute::kIconSize:
      return icon_view_.SetSize(entry.AsInt(), entry.AsInt());
    case Attribute::kLabelWidth:
      label_width_ = entry.AsInt();
      return GetView().SetWidth(label_width_);
    default:
      return;
  }
}

void CTextButton::ApplyOwnAttribute(const AttributeEntry& entry) {
  if (entry.id == Attribute::kButtonStyle) button_style_ = entry.As<ButtonStyle>();
  if (entry.id == Attribute::kActivateOnFocus) activate_on_focus_ = entry.AsFlag();
  if (entry.id == Attribute::kLabelBackground) label_background_ = entry.AsColour();
  if (entry.id == Attribute::kFocusedLabelBackground) focused_label_background_ = entry.AsColour();
  if (entry.id == Attribute::kReportWhenNotFocusable) report_when_not_focusable_ = entry.AsFlag();
  if (entry.id == Attribute::kToggleItem) toggle_item_ = entry.AsFlag();
  if (entry.id == Attribute::kEndMarkId) ShowEndMark(entry.AsImageId());
}

void CTextButton::ShowEndMark(uint16_t id) {
  if (!end_mark_) {
    end_mark_ = &GetFrameView().AddChild();
    end_mark_->SetSize(kEndMarkWidth, kEndMarkHeight);
  }
  if (!ImageSource{.package = style().icon[Look::kNormal].package, .id = id}.ShowIn(*end_mark_))
    end_mark_->SetShowImage(false);
  PlaceEndMark();
}

void CTextButton::PlaceEndMark() {
  if (!end_mark_) return;
  const CView& frame = GetFrameView();
  end_mark_->SetPosition(frame.GetWidth() - kEndMarkWidth - kEndMarkMargin, (frame.GetHeight() - kEndMarkHeight) / 2);
}

void CTextButton::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  if (value.empty()) return;
  if (const auto text = ValueToText(GetUserData(), GetValueType())) SetText(*text);
}

void CTextButton::SetText(std::u16string_view text) {
  switch (button_style_) {
    case ButtonStyle::kTextOnly:
      return SetPlainText(text);
    case ButtonStyle::kIconLeft:
    case ButtonStyle::kIconRight:
      return SetTextBesideIcon(text);
    case ButtonStyle::kIconAbove:
      return SetTextBelowIcon(text);
  }
}

// A label that fits its text measures it against its parent.
void CTextButton::WrapText(std::u16string_view text, int width) {
  label_area_.SetWidth(width);
  label_.GetView().SetWidth(width);
  label_.SetText(text);
}

void CTextButton::SetPlainText(std::u16string_view text) {
  CView& host = GetView();
  const CView& shown = label_.GetView();
  if (fits_text_) {
    WrapText(text, label_width_);
    host.SetWidth(shown.GetWidth() + 2 * shown.GetX());
    return label_area_.SetWidth(host.GetWidth());
  }
  label_.SetText(text);
  if (host.IsFitHeight() && host.GetHeight() < shown.GetHeight() + kTextRoom) {
    host.SetHeight(shown.GetHeight() + kTextRoom);
  }
}

void CTextButton::SetTextBesideIcon(std::u16string_view text) {
  CView& host = GetView();
  const CView& shown = label_.GetView();
  WrapText(text, fits_text_ ? label_width_ : RoomBesideIcon());
  if (!style().HasIcon()) return host.SetWidth(shown.GetWidth());
  if (fits_text_) host.SetWidth(icon_view_.GetWidth() + shown.GetWidth() + kIconRoom);
  // A text that is cut short fills its room to the end, which must then hold the label's offset too.
  label_area_.SetWidth(label_.GetStyle().breaks.shorten ? shown.GetX() + shown.GetWidth() : shown.GetWidth());
  PlaceBesideIcon();
}

// Between the icon and the end mark.
int CTextButton::RoomBesideIcon() const {
  const int end_mark_room = end_mark_ ? kEndMarkWidth + kEndMarkMargin : 0;
  return GetFrameView().GetWidth() - kSideInset - icon_view_.GetWidth() - kIconGap - end_mark_room;
}

void CTextButton::PlaceBesideIcon() {
  const bool icon_first = button_style_ == ButtonStyle::kIconLeft;
  CView& first = icon_first ? icon_view_ : label_area_;
  CView& second = icon_first ? label_area_ : icon_view_;
  first.SetX(kSideInset);
  second.SetX(first.GetWidth() + kIconGap);
  CentreVertically(label_.GetView(), GetView());
  if (icon_view_.GetHeight() < GetView().GetHeight()) CentreVertically(icon_view_, GetView());
}

void CTextButton::SetTextBelowIcon(std::u16string_view text) {
  CView& shown = label_.GetView();
  WrapText(text, label_width_);
  if (!style().HasIcon()) return;
  GetView().SetSize(label_width_, icon_view_.GetHeight() + shown.GetHeight());
  icon_view_.SetPosition(label_width_ / 2 - icon_view_.GetWidth() / 2, 0);
  label_area_.SetPosition(0, icon_view_.GetHeight());
  label_area_.SetSize(label_width_, shown.GetHeight());
  shown.SetPosition(label_width_ / 2 - shown.GetWidth() / 2, 0);
}

void CTextButton::OnWidthChanged() {
  CWidget::OnWidthChanged();
  label_area_.SetWidth(GetFrameView().GetWidth());
  PlaceEndMark();
}

void CTextButton::OnHeightChanged() {
  CWidget::OnHeightChanged();
  label_area_.SetHeight(GetFrameView().GetHeight());
  PlaceEndMark();
}

Look CTextButton::GetButtonLook() const {
  if (IsPressed()) return Look::kInactive;
  return GetLook() == Look::kNormal && IsCurrent() ? Look::kFocused : GetLook();
}

void CTextButton::RefreshStateLook() {
  CWidget::RefreshStateLook();
  const Look look = GetButtonLook();
  ShowBackdrop(look);
  ShowLabelColours(look);
  if (button_style_ != ButtonStyle::kTextOnly) style().icon[look].ShowIn(icon_view_);
}

// The look's picture, else its background.
void CTextButton::ShowBackdrop(Look look) {
  if (style().image[look].ShowIn(label_area_)) return;
  const graphics::Colour background = style().background[look];
  if (look == Look::kNormal) {
    if (label_area_.ShowsImage()) label_area_.SetShowImage(false);
    UpdateBackground(GetView(), background);
  } else if (background != 0) {
    const bool only_current = look == Look::kFocused && !IsFocused();
    UpdateBackground(GetView(), only_current ? graphics::WithAlpha(background, kCurrentTint) : background);
  }
}

void CTextButton::ShowLabelColours(Look look) {
  CView& text = label_.GetView();
  UpdateTextColour(text, look == Look::kFocused && !IsFocused() ? style().accent : style().text[look]);
  if (look == Look::kNormal || look == Look::kHover) {
    UpdateBackground(text, label_background_);
  } else if (look != Look::kInactive && focused_label_background_ != 0) {
    UpdateBackground(text, focused_label_background_);
  }
}

void CTextButton::Activate() {
  ReportToggleLeft();
  if (HasOwner() && (GetView().IsFocusable() || report_when_not_focusable_)) Report(engine::ACTION_SELECT);
  RefreshStateLook();
}

void CTextButton::ReportToggleLeft() {
  if (toggle_item_) ReportIfFocusable(ITEM_EVENT_HOVER_OUT, 1);
}

void CTextButton::OnClick(const PointerEvent& /*event*/) {
  if (!activate_on_focus_) ClickActivates();
}

void CTextButton::OnHoverIn(const PointerEvent& event) {
  if (!HoverInAndRefresh(event)) return;
  CViewController::OnPointerEnter(event);
  if (toggle_item_) ReportIfFocusable(ITEM_EVENT_HOVER_IN, 0);
}

void CTextButton::OnHoverOut(const PointerEvent& event) {
  if (!HoverOutAndRefresh(event)) return;
  CViewController::OnPointerLeave(event);
  ReportToggleLeft();
}

void CTextButton::OnFocusIn() {
  CWidget::OnFocusIn();
  activate_on_focus_ ? ClickActivates() : ReportIfFocusable(ITEM_EVENT_FOCUS_IN, 1);
  RefreshStateLook();
}

void CTextButton::OnFocusOut() {
  CWidget::OnFocusOut();
  SetHovered(false);
  ReportToggleLeft();
  ReportIfFocusable(ITEM_EVENT_FOCUS_OUT, 0);
  RefreshStateLook();
}

void CTextButton::OnMarkChanged() {
  CWidget::OnMarkChanged();
  RefreshStateLook();
}

}  // namespace velk::gui
