#include "gui/widgets/pictures/picture.h"

#include "base/text.h"
#include "gui/framework/display/screen_factors.h"

namespace velk::gui {

void CLayeredWidget::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CView* view : {&lower_, &upper_}) view->SetWidth(GetFrameView().GetWidth());
}

void CLayeredWidget::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CView* view : {&lower_, &upper_}) view->SetHeight(GetFrameView().GetHeight());
}

CPicture::CPicture(CView& parent) : CLayeredWidget{parent} { SetClassRecord(kClass); }

void CPicture::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  if (style().background[Look::kNormal] != 0) lower().SetBackgroundColour(style().background[Look::kNormal]);
}

void CPicture::RefreshStateLook() {
  if (GetState() == WidgetState::kInactive) {
    style().image[Look::kInactive].ShowIn(lower());
  } else if (IsHovered()) {
    style().image[Look::kHover].ShowIn(upper());
  } else {
    style().image[Look::kNormal].ShowIn(lower());
  }
}

CLabeledPicture::CLabeledPicture(CView& parent) : CPicture{parent}, label_{lower().Add<CTextLabel>()} {
  SetClassRecord(kClass);
  label_.GetView().SetFitBoth(true);
  label_.GetView().SetForegroundColour(graphics::kWhite);
}

void CLabeledPicture::ApplyAttributes(AttributeList attributes) {
  constexpr int kTextSize = 9;
  CPicture::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kLabelX) label_x_ = entry.AsInt();
    if (entry.id == Attribute::kLabelY) label_y_ = entry.AsInt();
  }
  UpdateBackground(label_.GetView(), style().background[Look::kNormal]);
  label_.EditStyle().size = ScaleY(style().font_size != 0 ? style().font_size : kTextSize);
}

void CLabeledPicture::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  label_.SetText(TextFromBytes(value));
  PlaceLabel();
}

void CLabeledPicture::PlaceLabel() {
  constexpr int kRightMargin = 3;
  CView& label = label_.GetView();
  const CView& frame = GetFrameView();
  if (label_x_ != kNotGiven || label_y_ != kNotGiven) return label.SetPosition(label_x_, label_y_);
  label.SetPosition((frame.GetWidth() - kRightMargin) / 2 - label.GetWidth() / 2,
                    frame.GetHeight() / 2 - label.GetHeight() / 2);
}

CImageButton::CImageButton(CView& parent) : CPicture{parent} { SetClassRecord(kClass); }

void CImageButton::ShowPicture(CView& view, Look look) const {
  ImageSource{.package = style().image[Look::kNormal].package, .id = style().image[look].id}.ShowIn(view);
}

void CImageButton::RefreshStateLook() {
  const Look look = IsPressed() ? Look::kInactive : GetLook();
  const bool hovered = look == Look::kHover || look == Look::kHoverFocused;
  if (hovered && !style().image[Look::kHover].IsSet()) return;
  const Look off_picture = hovered || look == Look::kFocused ? Look::kFocused : Look::kNormal;
  const Look on_picture = hovered ? Look::kHoverFocused : Look::kHover;
  ShowPicture(lower(), on_ ? on_picture : off_picture);
  upper().SetShowImage(false);
  if (on_ && look == Look::kFocused) ShowPicture(upper(), Look::kFocused);
}

void CImageButton::Activate() {
  ReportIfFocusable(engine::ACTION_SELECT);
  RefreshStateLook();
}

}  // namespace velk::gui
