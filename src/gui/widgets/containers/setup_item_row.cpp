/*
 * Keeps a highlight view and a content view fitted to the row's frame, and lights the highlight as
 * the children's notifications tell of focus or hover. The row's direction decides whether arrow
 * keys and Tab go round the row's own children or on to the owner. Height flows one of two ways:
 * from the row down to the content, or, in a row that fits its height, from the content's layout
 * up to the frame.
 */
#include "gui/widgets/containers/setup_item_row.h"

#include <algorithm>

#include "gui/widgets/base/navigation.h"

namespace velk::gui {
namespace {

// Above and below the highlight.
constexpr int kHighlightInset = 3;

}  // namespace

// The highlight is added first, so the content lies above it.
CSetupItemRow::CSetupItemRow(CView& parent)
    : CWidget{parent}, highlight_{GetFrameView().AddChild()}, content_{GetFrameView().AddChild()} {
  SetClassRecord(kClass);
  content_.SetLayout(layout_);
  // An open list hangs out of the row.
  GetFrameView().SetClipChildren(false);
}

void CSetupItemRow::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kRowDirection) direction_ = entry.As<RowDirection>();
  }
  layout_->SetParameters(style().layout);
  layout_->SetFromBottomRight(direction_ == RowDirection::kFromBottomRight);
  // The content is arranged before the height is settled, since a row that follows its content
  // reads the extent this gives.
  content_.Arrange();
  GetView().IsFitHeight() ? FollowContentHeight() : SetInnerHeight(GetView().GetHeight());
}

void CSetupItemRow::FollowContentHeight() {
  // The content's own fit flag shows that the listener is already there, so applying attributes
  // again does not add a second one.
  if (!content_.IsFitHeight()) content_.AddListener(GetView(), kRearranged, [this] { OnHeightChanged(); });
  content_.SetFitHeight(true);
  OnHeightChanged();
}

void CSetupItemRow::OnWidthChanged() {
  CWidget::OnWidthChanged();
  content_.SetWidth(GetFrameView().GetWidth());
  highlight_.SetWidth(GetFrameView().GetWidth());
}

void CSetupItemRow::OnHeightChanged() {
  // A row 40 high with a vertical margin of 2 leaves 36.
  if (!content_.IsFitHeight()) return SetInnerHeight(GetView().GetHeight() - 2 * GetFrameStyle().margin_y);
  const int extent = layout_->GetExtent();
  // A new height can rearrange the content and lead back here. The extent is stored before it is
  // used, so the second call finds no change and stops. It is empty at first, so even an extent of
  // 0 is applied once.
  if (std::exchange(last_extent_, extent) != extent) SetInnerHeight(extent);
}

// A row that follows its content takes its own height from the frame view.
void CSetupItemRow::SetInnerHeight(int height) {
  GetFrameView().SetHeight(height);
  content_.SetHeight(height);
  highlight_.SetY(GetFrameView().GetY() + kHighlightInset);
  // A frame 30 high has a highlight of 24; below 6 the highlight has no height.
  highlight_.SetHeight(std::max(GetFrameView().GetHeight() - 2 * kHighlightInset, 0));
}

void CSetupItemRow::OnNotify(NotifyCode code) {
  switch (code) {
    case NOTIFY_LAYOUT_CHANGED:
      return RestoreSiblingOrder(GetView());
    case NOTIFY_FOCUS_IN:
    case NOTIFY_FOCUS_OUT:
      return OnChildFocus(code == NOTIFY_FOCUS_IN);
    case NOTIFY_HOVER_IN:
    case NOTIFY_HOVER_OUT:
      // While a child has the focus, the pointer coming or going must not change the highlight
      // that shows it.
      if (!child_focused_) code == NOTIFY_HOVER_IN ? ShowHighlight(Look::kHover) : HideHighlight();
      return;
    default:
      return OnKey(code);
  }
}

// A bar of buttons, laid out from the bottom right, is gone through with Tab.
void CSetupItemRow::OnKey(NotifyCode code) {
  const bool keeps_arrow = direction_ != RowDirection::kPlain && (code == NOTIFY_KEY_LEFT || code == NOTIFY_KEY_RIGHT);
  const bool keeps_tab = direction_ == RowDirection::kKeepsTab && code == NOTIFY_KEY_NEXT;
  if (direction_ == RowDirection::kFromBottomRight && code == NOTIFY_KEY_NEXT) return StepWithTab(GetView());
  if (!keeps_arrow && !keeps_tab) return GetView().PostNotify(code);
  // Tab gets here as well as the arrows, and counts as forward because only Left goes back.
  MoveFocus(GetView(), code == NOTIFY_KEY_LEFT ? Direction::kBackward : Direction::kForward, /*wrap=*/true);
}

// The highlight changes first, for whoever is told may move the focus again.
void CSetupItemRow::OnChildFocus(bool focused) {
  child_focused_ = focused;
  if (focused) {
    ShowHighlight(Look::kFocused);
    RecordFocusChain(GetView());
    Report(ITEM_EVENT_ROW_FOCUS);
  } else {
    HideHighlight();
    GetView().PostNotify(NOTIFY_FOCUS_OUT);
    Report(ITEM_EVENT_ROW_FOCUS, kRowLostFocus);
  }
}

void CSetupItemRow::ShowHighlight(Look look) {
  if (style().image[look].ShowIn(GetView()) || style().image[Look::kFocused].ShowIn(GetView())) return;
  // A colour of 0 stands for none, so a hover without a background of its own borrows the focused
  // one.
  const graphics::Colour colour = style().background[look];
  UpdateBackground(highlight_, colour != 0 ? colour : style().background[Look::kFocused]);
}

void CSetupItemRow::HideHighlight() {
  if (GetView().ShowsImage()) GetView().SetShowImage(false);
  UpdateBackground(highlight_, 0);
}

}  // namespace velk::gui
