#include "gui/widgets/base/widget.h"

#include "gui/framework/input/cursor.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/widgets/base/navigation.h"

namespace velk::gui {
namespace {

constexpr FrameStyle kWidgetFrame{
    .margin_x = 0, .margin_y = 0, .fill = 0, .outline = 0, .corner_radius = 0, .border_width = 3};

// Every widget has many attributes, and most are not the host's: one switch finds those that are.
void ApplyToHost(CView& host, const AttributeEntry& entry) {
  switch (entry.id) {
    case Attribute::kX:
      return host.SetX(entry.AsInt());
    case Attribute::kY:
      return host.SetY(entry.AsInt());
    case Attribute::kWidth:
      return host.SetWidth(entry.AsInt());
    case Attribute::kHeight:
      return host.SetHeight(entry.AsInt());
    case Attribute::kFitHeight:
      return host.SetFitHeight(entry.AsFlag());
    case Attribute::kFitWidth:
      return host.SetFitWidth(entry.AsFlag());
    case Attribute::kFitBoth:
      return host.SetFitBoth(entry.AsFlag());
    case Attribute::kFocusable:
      return host.SetFocusable(entry.AsFlag());
    case Attribute::kTrackFocus:
      return host.SetTrackFocus(entry.AsFlag());
    case Attribute::kKeyRedirect:
      return host.SetKeyRedirect(entry.AsFlag());
    case Attribute::kDrawFill:
      return host.SetFill(entry.AsFlag());
    case Attribute::kDrawOutline:
      return host.SetOutline(entry.AsFlag());
    case Attribute::kDrawGlow:
      return host.SetGlow(entry.AsFlag());
    case Attribute::kTextColour:
      return host.SetForegroundColour(entry.AsColour());
    case Attribute::kBackground:
      return host.SetBackgroundColour(entry.AsColour());
    case Attribute::kAlpha:
      return host.SetAlpha(entry.As<uint8_t>());
    default:
      return;
  }
}

}  // namespace

CWidget::CWidget(CView& parent) : CWidgetBase{parent, kWidgetFrame} {
  SetClassRecord(kClass);
  CView& host = GetView();
  host.SetAcceptsPointer(true);
  host.SetGlow(false);
  host.SetOutline(false);
  host.SetFill(false);
}

// The value may be a password.
CWidget::~CWidget() { Wipe(user_data_); }

void CWidget::ApplyAttributes(AttributeList attributes) {
  style_.FreeImageSources();
  for (const AttributeEntry& entry : attributes) {
    style_.Take(entry);
    ApplyToViews(entry);
  }
  // The host view holds the picture, but shows it only in the classes that switch it on.
  const ImageSource& picture = style_.image[Look::kNormal];
  if (picture.IsSet()) GetView().SetImage(picture.Load());
}

void CWidget::ApplyToViews(const AttributeEntry& entry) {
  ApplyToHost(GetView(), entry);
  if (entry.id == Attribute::kContentOffsetX) {
    GetView().SetAlignOffsetX(entry.AsInt());
    GetFrameView().SetAlignOffsetX(entry.AsInt());
    GetFrameView().SetX(entry.AsInt());
  } else if (entry.id == Attribute::kContentOffsetY) {
    GetView().SetAlignOffsetY(entry.AsInt());
    GetFrameView().SetAlignOffsetY(entry.AsInt());
    GetFrameView().SetY(entry.AsInt());
  }
}

// `value` may be the bytes that are held already.
void CWidget::Bind(WidgetBinding binding) {
  if (binding.owner) {
    SetOwnerContext(binding.owner->id);
    ApplyAttributes(binding.owner->attributes);
    SetOwnerCallback(std::move(binding.owner->callback));
  }
  if (binding.record) SetValueRecord(std::move(*binding.record));
  if (binding.value) {
    SetValueType(binding.value->type);
    SetUserData(binding.value->bytes);
  }
  if (binding.focusable) SetFocusable(*binding.focusable);
  if (binding.state) {
    SetState(*binding.state);
    RegisterFocusable();
  }
}

void CWidget::SetUserData(Bytes value) {
  std::vector<std::byte> old = std::exchange(user_data_, std::vector<std::byte>{value.begin(), value.end()});
  Wipe(old);
}

void CWidget::SetState(WidgetState state) {
  state_ = state;
  GetView().SetVisible(state != WidgetState::kHidden);
  GetView().SetEnabled(TakesKeyFocus());
}

Look CWidget::GetLook() const {
  if (!IsActive()) return Look::kInactive;
  if (hovered_) return focused_ ? Look::kHoverFocused : Look::kHover;
  return focused_ ? Look::kFocused : Look::kNormal;
}

void CWidget::RefreshStateLook() {
  const graphics::Colour outline = style_.outline[GetLook()];
  const graphics::Colour fill = style_.fill[GetLook()];
  if (outline != 0 && outline != GetFrameStyle().outline) EditFrameStyle().outline = outline;
  if (fill != 0 && fill != GetFrameStyle().fill) EditFrameStyle().fill = fill;
}

void CWidget::RegisterFocusable() {
  if (GetView().IsFocusable()) GetFocusManager().Add(&GetView(), TakesKeyFocus());
}

void CWidget::OnHoverIn(const PointerEvent& /*event*/) {
  if (std::exchange(hovered_, true)) return;
  GetView().PostNotify(NOTIFY_HOVER_IN);
  ShowCursor(true);
}

void CWidget::OnHoverOut(const PointerEvent& /*event*/) {
  hovered_ = false;
  GetView().PostNotify(NOTIFY_HOVER_OUT);
  ShowCursor(false);
}

void CWidget::ShowCursor(bool clickable) const {
  if (!HasOwner() || !GetView().IsFocusable()) return;
  GetRootController().GetCursor().SetShape(clickable ? CursorShape::kClickable : CursorShape::kNormal);
}

void CWidget::OnFocusIn() {
  focused_ = true;
  GetFocusManager().SetFocusedView(&GetView());
  GetView().PostNotify(NOTIFY_FOCUS_IN);
}

void CWidget::OnFocusOut() {
  focused_ = false;
  GetView().PostNotify(NOTIFY_FOCUS_OUT);
}

bool CWidget::HandleEvent(engine::ActionCode action) {
  const std::optional<NotifyCode> notification = NotificationForKey(action);
  if (notification) GetView().PostNotify(*notification);
  return notification.has_value();
}

void CWidget::OnNotify(NotifyCode code) {
  if (code == NOTIFY_SCROLL_INTO_VIEW || code == NOTIFY_FOCUS_IN || code == NOTIFY_FOCUS_OUT)
    GetView().PostNotify(code);
}

bool CWidget::HasOwner() const {
  return HasCallback() && action_id_ != ActionId::kNone && action_id_ != ActionId::kNoItem;
}

// The owner may set another callback while this one runs.
void CWidget::Report(uint32_t code, EventData data) {
  if (HasCallback() && !GetView().IsRemoved()) auto{callback_}(action_id_, {code, data});
}

void CWidget::ReportIfFocusable(uint32_t code, EventData data) {
  if (HasOwner() && GetView().IsFocusable()) Report(code, data);
}

bool CWidget::HoverInAndRefresh(const PointerEvent& event) {
  if (!IsActive() || hovered_) return false;
  CWidget::OnHoverIn(event);
  RefreshStateLook();
  return true;
}

// One that was grayed under the pointer must not come back looking hovered.
bool CWidget::HoverOutAndRefresh(const PointerEvent& event) {
  if (!IsActive() && !hovered_) return false;
  CWidget::OnHoverOut(event);
  RefreshStateLook();
  return IsActive();
}

void CWidget::FocusInAndRefresh() {
  CWidget::OnFocusIn();
  RefreshStateLook();
}

void CWidget::FocusOutAndRefresh() {
  CWidget::OnFocusOut();
  RefreshStateLook();
}

void CWidget::SetStateAndRefresh(WidgetState state) {
  CWidget::SetState(state);
  if (state != WidgetState::kHidden) RefreshStateLook();
}

// The focus stays on a widget that is grayed while it has it.
bool CWidget::HandleEventActivateOnSelect(engine::ActionCode action) {
  if (action != engine::ACTION_SELECT) return CWidget::HandleEvent(action);
  ClickActivates();
  return true;
}

void CWidget::ClickActivates() {
  if (IsActive()) Activate();
}

void CWidget::ScrollToChild(const ScrollRequest& request) {
  StopSmoothScroll();
  request.content.SetY(request.content.GetY() + request.Distance());
}

}  // namespace velk::gui
