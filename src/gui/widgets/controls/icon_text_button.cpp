#include "gui/widgets/controls/icon_text_button.h"

#include "gui/framework/loop/gui_context.h"

namespace velk::gui {
namespace {

constexpr int kMarkerSide = 10;
constexpr int kMarkerMargin = 5;
constexpr int kRightEndWidth = 23;
constexpr uint8_t kMarkedAlpha = 100;

// These zones have their right and bottom edges, not their left and top ones.
bool IsIn(const graphics::IntRect& zone, const PointerEvent& event) {
  return zone.Moved(1, 1).Contains(event.x, event.y);
}

}  // namespace

CIconTextButton::CIconTextButton(CView& parent) : CTextButton{parent}, marker_{GetFrameView().AddChild()} {
  SetClassRecord(kClass);
  marker_.SetSize(kMarkerSide, kMarkerSide);
}

void CIconTextButton::ApplyAttributes(AttributeList attributes) {
  CTextButton::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kRemoveMarkerId) marker_id_ = entry.AsImageId();
    if (entry.id == Attribute::kHotRemoveMarkerId) hot_marker_id_ = entry.AsImageId();
  }
}

void CIconTextButton::SetUserData(Bytes value) {
  CTextButton::SetUserData(value);
  const CView& frame = GetFrameView();
  marker_.SetPosition(frame.GetWidth() - kMarkerSide - kMarkerMargin, (frame.GetHeight() - kMarkerSide) / 2);
}

void CIconTextButton::RefreshStateLook() {
  CTextButton::RefreshStateLook();
  const Look look = GetButtonLook();
  const bool only_marked = look == Look::kFocused && !IsFocused();
  GetContentView()->SetAlpha(only_marked ? kMarkedAlpha : graphics::kOpaque);
  if (only_marked) UpdateTextColour(GetLabel().GetView(), style().text[look]);
  if (look == Look::kInactive) return;
  if (!IsHovered() || marker_id_ == 0 || hot_marker_id_ == 0) return marker_.SetShowImage(false);
  ImageSource{.package = style().icon[Look::kHover].package, .id = pointer_on_marker_ ? hot_marker_id_ : marker_id_}
      .ShowIn(marker_);
}

void CIconTextButton::Activate() {
  Request(kOpenEntry);
  RefreshStateLook();
}

bool CIconTextButton::HandleEvent(engine::ActionCode action) {
  if (action == engine::ACTION_SELECT) return true;
  const efi::ScanCode key = GetGuiContext().GetLastKey().key.scan_code;
  if (key != efi::ScanCode::kF4 && key != efi::ScanCode::kDelete) return CWidget::HandleEvent(action);
  Request(key == efi::ScanCode::kF4 ? kOpenEntry : kRemoveEntry);
  return true;
}

bool CIconTextButton::IsAtRightEnd(const PointerEvent& event) const {
  const CView& frame = GetFrameView();
  return IsIn({frame.GetWidth() - kRightEndWidth, 0, frame.GetWidth(), frame.GetHeight()}, event);
}

bool CIconTextButton::IsOnMarker(const PointerEvent& event) const {
  const int right = GetFrameView().GetWidth() - kMarkerMargin;
  const int middle = GetFrameView().GetHeight() / 2;
  return IsIn({right - kMarkerSide, middle - kMarkerSide / 2, right, middle + kMarkerSide}, event);
}

void CIconTextButton::OnClick(const PointerEvent& event) {
  if (IsActive() && IsAtRightEnd(event)) Request(kRemoveEntry);
}

void CIconTextButton::OnPointerButton3(const PointerEvent& event) {
  if (IsActive() && !IsAtRightEnd(event)) Activate();
}

void CIconTextButton::OnHoverIn(const PointerEvent& event) {
  if (!IsActive()) return;
  const bool was_on_marker = std::exchange(pointer_on_marker_, IsOnMarker(event));
  if (was_on_marker == pointer_on_marker_ && IsHovered()) return;
  CWidget::OnHoverIn(event);
  RefreshStateLook();
  CViewController::OnPointerEnter(event);
}

void CIconTextButton::OnHoverOut(const PointerEvent& event) {
  pointer_on_marker_ = false;
  if (HoverOutAndRefresh(event)) CViewController::OnPointerLeave(event);
}

void CIconTextButton::OnFocusOut() {
  pointer_on_marker_ = false;
  FocusOutAndRefresh();
}

}  // namespace velk::gui
