#include "gui/widgets/text/text_item.h"

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {

CTextItem::CTextItem(CView& parent) : CWidget{parent}, label_{GetFrameView().Add<CTextLabel>()} {
  SetClassRecord(kClass);
  label_.EditStyle().size = ScaleY(WidgetStyle::kDefaultFontSize);
  label_.EditStyle().vertical = TextAlignment::kStart;
  GetLabelView().SetFitHeight(true);
  GetLabelView().SetWidth(WidgetStyle::kDefaultLabelWidth);
  GetLabelView().SetForegroundColour(WidgetStyle::kDefaultText);
}

void CTextItem::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kTextAlign) label_.EditStyle().horizontal = entry.As<TextAlignment>();
    if (entry.id == Attribute::kTextVerticalAlign) label_.EditStyle().vertical = entry.As<TextAlignment>();
    if (entry.id == Attribute::kFixedHeight) fixed_height_ = entry.AsInt();
  }
  style().ApplyFontTo(label_);

  const CView& host = GetView();
  graphics::Colour& background = style().background[Look::kNormal];
  if (background != 0) GetLabelView().SetBackgroundColour(background);
  if (background == 0) background = host.GetBackgroundColour();
  GetLabelView().SetFitHeight(host.IsFitHeight());
  GetLabelView().SetFitWidth(host.IsFitWidth());
  if (!host.IsFitHeight()) fixed_height_ = host.GetHeight();
}

void CTextItem::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  if (!value.empty()) SetText(ValueToText(GetUserData(), GetValueType()).value_or(u""));
}

void CTextItem::SetText(std::u16string_view text) {
  if (!text.empty() && fixed_height_ != 0 && !GetLabelView().IsFitHeight()) GetView().SetHeight(fixed_height_);
  label_.SetText(text);
  FollowLabel(!text.empty());
}

void CTextItem::FollowLabel(bool has_text) {
  const CView& label = GetLabelView();
  const FrameStyle& frame = GetFrameStyle();
  const int height = fixed_height_ < label.GetHeight() ? label.GetHeight() + 2 * frame.margin_y : fixed_height_;
  if (label.IsFitHeight()) GetView().SetHeight(has_text ? height : 0);
  if (label.IsFitWidth()) GetView().SetWidth(has_text ? label.GetWidth() + 2 * frame.margin_x : 0);
}

void CTextItem::RefreshStateLook() {
  const Look look = GetLook();
  UpdateTextColour(GetLabelView(), style().text[look]);
  const graphics::Colour background = style().background[look];
  if (background != 0 || look == Look::kNormal) UpdateBackground(GetView(), background);
}

void CTextItem::OnClick(const PointerEvent& /*event*/) {
  if (!IsActive()) return;
  RefreshStateLook();
  Report(ITEM_EVENT_FOCUS_REQUEST);
}

void CTextItem::OnWidthChanged() {
  CWidget::OnWidthChanged();
  if (!GetLabelView().IsFitWidth()) GetLabelView().SetWidth(GetFrameView().GetWidth());
}

void CTextItem::OnHeightChanged() {
  CWidget::OnHeightChanged();
  if (!GetLabelView().IsFitHeight()) GetLabelView().SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
