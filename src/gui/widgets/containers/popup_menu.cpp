/*
 * Slides a menu in from the right when the pointer reaches the top right corner of the view, and
 * out again when the pointer leaves to the left. The hover handlers start a slide, the animation
 * callbacks move the view, and the last of them settles it at `home_`. While `sliding_` is set
 * both handlers ignore the pointer; `open_` already holds the state that the slide leads to.
 */
#include "gui/widgets/containers/popup_menu.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/base/navigation.h"

namespace velk::gui {

CPopupMenuContainer::CPopupMenuContainer(CView& parent)
    : CWidget{parent},
      content_{GetFrameView().AddChild()},
      layout_{MakeRef<CListLayout>(Orientation::kHorizontal)},
      slide_{GetView(), this, {.duration = kSlideMilliseconds, .easing = EaseCubic}} {
  SetClassRecord(kClass);
  content_.SetLayout(layout_);
  content_.SetVisible(false);
  // Only the content starts hidden. The view itself has to receive the pointer for `OnHoverIn` to
  // open the menu.
  GetView().SetAcceptsPointer(true);
}

void CPopupMenuContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  const LayoutParameters& layout = style().layout;
  // Any other direction leaves the layout as it was, which at first is horizontal.
  if (layout.direction == ListDirection::kVertical) {
    layout_->SetOrientation(Orientation::kVertical);
    layout_->SetStart(ScaleY(layout.start));
    layout_->SetSpacing(ScaleY(layout.spacing));
  } else if (layout.direction == ListDirection::kHorizontal) {
    layout_->SetOrientation(Orientation::kHorizontal);
    layout_->SetStart(ScaleX(layout.start));
    layout_->SetSpacing(ScaleX(layout.spacing));
  }
  if (style().image[Look::kNormal].ShowIn(content_)) content_.SetShowImage(true);
  content_.Arrange();
}

void CPopupMenuContainer::OnHoverIn(const PointerEvent& event) {
  if (sliding_ || open_) return;
  const CView& host = GetView();
  const int x = event.screen_x - host.GetAbsX();
  const int y = event.screen_y - host.GetAbsY();
  // If the corner size were 20 and the view 200 wide, x from 180 and y up to 20 would open the
  // menu.
  if (x < host.GetWidth() - kCornerSize || y > kCornerSize) return;
  if (!home_) home_ = Position{host.GetX(), host.GetY()};
  opening_ = true;
  Slide(home_->x + host.GetWidth(), home_->x);
  open_ = true;
  RegisterItems(true);
}

void CPopupMenuContainer::OnHoverOut(const PointerEvent& event) {
  if (!open_ || sliding_ || !home_) return;
  // The home is in the parent's coordinates.
  const CView* parent = GetView().GetParent();
  // Leaving upward, downward or to the right keeps the menu open. With the parent at 100 and home
  // at 700, it closes for a screen x below 800.
  if (event.screen_x - (parent ? parent->GetAbsX() : 0) >= home_->x) return;
  opening_ = false;
  Slide(home_->x, home_->x + GetView().GetWidth());
  open_ = false;
  RegisterItems(false);
}

void CPopupMenuContainer::Slide(int from_x, int to_x) {
  from_x_ = from_x;
  to_x_ = to_x;
  sliding_ = true;
  StartAnimation(slide_);
}

void CPopupMenuContainer::OnAnimationProgress(int /*index*/, double progress) {
  CView& host = GetView();
  host.SetX(Interpolate(from_x_, to_x_, progress));
  host.SetY(home_->y);
  // Shown only after it has been placed, so that an opening menu does not flash up at home.
  host.SetVisible(true);
  content_.SetVisible(true);
}

void CPopupMenuContainer::OnAnimationFinished(int /*index*/) {
  CView& host = GetView();
  // A closed menu goes home too, because `OnHoverIn` measures the corner from where the view
  // stands.
  host.SetPosition(home_->x, home_->y);
  sliding_ = false;
  if (opening_) return;
  host.SetVisible(false);
  content_.SetVisible(false);
  GetFocusManager().GetFocused();
}

// Covers the direct children present at this moment; an item added while the menu is open waits
// for the next opening.
void CPopupMenuContainer::RegisterItems(bool enabled) {
  for (CView& item : content_.Children()) GetFocusManager().Add(&item, enabled);
}

bool CPopupMenuContainer::HandleEvent(engine::ActionCode action) {
  if (action != engine::ACTION_UP && action != engine::ACTION_DOWN) return false;
  return MoveFocus(GetView(), action == engine::ACTION_UP ? Direction::kBackward : Direction::kForward,
                   /*wrap=*/false);
}

void CPopupMenuContainer::OnNotify(NotifyCode code) {
  if (code == NOTIFY_KEY_UP || code == NOTIFY_KEY_DOWN) {
    // The result is dropped, so Up at the first item is not passed to the parent, whereas Left and
    // Right are.
    HandleEvent(*KeyOfNotification(code));
  } else if (code == NOTIFY_FOCUS_IN) {
    RecordFocusChain(GetView());
  } else {
    GetView().PostNotify(code);
  }
}

void CPopupMenuContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  content_.SetWidth(GetFrameView().GetWidth());
}

void CPopupMenuContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  content_.SetHeight(GetFrameView().GetHeight());
}

}  // namespace velk::gui
