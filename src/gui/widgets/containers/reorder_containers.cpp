/*
 * Two widgets let the user drag children into a new order: one wraps them in rows, the other
 * scrolls them along a line. The geometry of a drag lives in the layout attached to the content
 * view. When the pointer is released, the widget calls the layout's Drop and hands the order it
 * returns to the focus manager; the scrolling widget then reports its children's ids to the owner
 * as well. Keys move the focus, and the scrolling widget also brings the row concerned into view.
 */
#include "gui/widgets/containers/reorder_containers.h"

#include "base/byte_reader.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"

namespace velk::gui {
namespace {

// An entry of the focus order, which need not lie in the container.
bool FocusEntry(FocusSearch search) {
  CView* found = GetFocusManager().Find(search);
  GetFocusManager().SetFocus(found);
  return found != nullptr;
}

}  // namespace

CReorderContainer::CReorderContainer(CView& parent)
    : CWidget{parent}, content_{GetFrameView().AddChild()}, layout_{MakeRef<CReorderLayout>()} {
  SetClassRecord(kClass);
  content_.SetLayout(layout_);
}

void CReorderContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  const LayoutParameters& layout = style().layout;
  layout_->SetInsets(ScaleX(layout.left_inset), ScaleY(layout.top_inset));
  layout_->SetGaps(ScaleX(layout.horizontal_gap), ScaleY(layout.vertical_gap));
  // The setters above only store their numbers; this call places the children by them.
  content_.Arrange();
}

void CReorderContainer::OnPointerUp(const PointerEvent& /*event*/) {
  // The order returned holds the visible children as they now stand, then the hidden ones.
  GetFocusManager().Reorder(layout_->Drop(content_));
}

bool CReorderContainer::HandleEvent(engine::ActionCode action) {
  switch (action) {
    case engine::ACTION_LEFT:
    case engine::ACTION_UP:
      return FocusEntry(FocusSearch::kPrevious);
    case engine::ACTION_RIGHT:
    case engine::ACTION_DOWN:
      return FocusEntry(FocusSearch::kNext);
    case engine::ACTION_HOME:
      return FocusEntry(FocusSearch::kFirstEnabled);
    case engine::ACTION_END:
      return FocusEntry(FocusSearch::kLastEnabled);
    default:
      return false;
  }
}

void CReorderContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  // The layout wraps its rows at this width.
  content_.SetWidth(GetFrameView().GetWidth());
}

void CReorderContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  content_.SetHeight(GetFrameView().GetHeight());
}

// The scroll bar must be declared before the content in the class, for members are made in that
// order and the content is a child of the scroll bar's view.
CScrollReorderContainer::CScrollReorderContainer(CView& parent)
    : CWidget{parent},
      scroll_bar_{GetFrameView().Add<CScrollBar>(Axes::kBoth)},
      content_{scroll_bar_.GetView().AddChild()},
      layout_{MakeRef<CScrollReorderLayout>(Orientation::kVertical)} {
  SetClassRecord(kClass);
  scroll_bar_.SetContent(content_);
  content_.SetLayout(layout_);
}

void CScrollReorderContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  const LayoutParameters& layout = style().layout;
  // An unset direction leaves the layout's orientation and start as they were, which is vertical
  // and 0 at first, and Reveal then does not scroll.
  if (layout.direction == ListDirection::kVertical) {
    layout_->SetOrientation(Orientation::kVertical);
    layout_->SetStart(ScaleY(layout.start));
  } else if (layout.direction == ListDirection::kHorizontal) {
    layout_->SetOrientation(Orientation::kHorizontal);
    layout_->SetStart(ScaleX(layout.start));
  }
  layout_->SetSpacing(GetSpacing());
  // The orientation and the extra size may have changed without any change of the frame, so the
  // content's extent across the list is worked out again before the children are placed.
  OnWidthChanged();
  OnHeightChanged();
  content_.Arrange();
}

int CScrollReorderContainer::GetSpacing() const {
  return IsVertical() ? ScaleY(style().layout.spacing) : ScaleX(style().layout.spacing);
}

// The content's extent along the list is what the layout gives it.
void CScrollReorderContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  const int width = GetFrameView().GetWidth();
  scroll_bar_.GetView().SetWidth(width);
  // With a frame 200 wide and an extra size of 10 the content becomes 210 wide. Setting the width
  // of a horizontal list here would overwrite the length that Arrange gave it.
  if (layout_->GetOrientation() == Orientation::kVertical) content_.SetWidth(width + style().layout.extra_size);
}

void CScrollReorderContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  const int height = GetFrameView().GetHeight();
  scroll_bar_.GetView().SetHeight(height);
  if (layout_->GetOrientation() == Orientation::kHorizontal) content_.SetHeight(height + style().layout.extra_size);
}

void CScrollReorderContainer::ResetScroll() {
  content_.Arrange();
  content_.SetPosition(0, 0);
}

void CScrollReorderContainer::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  ByteReader ids{value};
  for (CView& child : content_.Children()) {
    // Ids are paired with children until either runs out. With two ids for three children the
    // third keeps its old id.
    const auto id = ids.Read<uint16_t>();
    if (!id) break;
    child.SetId(*id);
  }
}

std::vector<uint16_t> CScrollReorderContainer::GetIds() const {
  std::vector<uint16_t> ids;
  // Hidden children are listed too, and an id keeps only its low 16 bits.
  for (const CView& child : content_.Children()) ids.push_back(static_cast<uint16_t>(child.GetId()));
  return ids;
}

void CScrollReorderContainer::OnPointerUp(const PointerEvent& /*event*/) {
  if (!content_.GetFirstChild()) return;
  // The drop must come before GetIds, which reads the children in their present order. A release
  // that moved nothing is reported like any other.
  GetFocusManager().Reorder(layout_->Drop(content_));
  const std::vector<uint16_t> ids = GetIds();
  if (HasCallback() && GetActionId() != ActionId::kNoItem) Report(engine::ACTION_SELECT, std::span{ids});
}

bool CScrollReorderContainer::HandleEvent(engine::ActionCode action) {
  switch (action) {
    case engine::ACTION_LEFT:
    case engine::ACTION_UP:
      return Step(Direction::kBackward);
    case engine::ACTION_RIGHT:
    case engine::ACTION_DOWN:
      return Step(Direction::kForward);
    case engine::ACTION_HOME:
      return JumpTo(Edge::kStart);
    case engine::ACTION_END:
      return JumpTo(Edge::kEnd);
    default:
      return false;
  }
}

// From either end the key goes on to the list's container, which may leave the list by it.
bool CScrollReorderContainer::Step(Direction direction) {
  CView* target = FindBesideFocus(GetView(), direction);
  if (!target) {
    // Left and Up both go out as Up, Right and Down as Down, whichever way the list runs. The key
    // counts as handled although the focus has not moved here.
    GetView().PostNotify(direction == Direction::kBackward ? NOTIFY_KEY_UP : NOTIFY_KEY_DOWN);
    return true;
  }
  // A row reached by going forward is shown at the end edge, one reached by going back at the
  // start edge.
  Reveal(*target, direction == Direction::kBackward ? Edge::kStart : Edge::kEnd, GetSpacing());
  GetFocusManager().SetFocus(target);
  return true;
}

// Along the list and on to what follows it; where nothing follows that takes the focus, round to the first.
void CScrollReorderContainer::TabForward() {
  if (FindBesideFocus(GetView(), Direction::kForward)) {
    Ignore(Step(Direction::kForward), "there is a row to step to");
    return;
  }
  // Whether anyone took the Tab key is told by comparing the focus before and after the
  // notification, so it must be read first.
  const CView* last = GetFocusManager().Find(FocusSearch::kFocused);
  GetView().PostNotify(NOTIFY_KEY_NEXT);
  if (GetFocusManager().Find(FocusSearch::kFocused) != last) return;
  CView* first = CView::FindNextFocusable(content_.GetFirstChild());
  if (!first) return;
  Reveal(*first, Edge::kStart, GetSpacing());
  GetFocusManager().SetFocus(first);
}

bool CScrollReorderContainer::JumpTo(Edge edge) {
  CView* target = GetFocusManager().Find(edge == Edge::kStart ? FocusSearch::kFirstEnabled : FocusSearch::kLastEnabled);
  if (!target) return false;
  GetFocusManager().SetFocus(target);
  // For the start, the first child is shown instead of the focused one, so that a leading row that
  // cannot take the focus comes into view as well.
  const CView* shown = edge == Edge::kStart ? content_.GetFirstChild() : target;
  if (shown) Reveal(*shown, edge, ScaleX(style().layout.spacing));
  return true;
}

void CScrollReorderContainer::Reveal(const CView& child, Edge edge, int offset) {
  // JumpTo may find a target outside this list; it gets the focus, but nothing is scrolled for it.
  if (!Scrolls() || !child.IsDescendantOf(content_)) return;
  const ScrollRequest request{content_, child, GetFrameView(), edge, offset, layout_->GetOrientation()};
  if (request.IsNeeded()) StartSmoothScroll(request);
}

void CScrollReorderContainer::OnNotify(NotifyCode code) {
  // A vertical list keeps Up and Down and passes Left and Right to its owner; a horizontal list
  // does the reverse. Tab is handled apart from both.
  const bool along_list = IsVertical() ? code != NOTIFY_KEY_LEFT && code != NOTIFY_KEY_RIGHT
                                       : code == NOTIFY_KEY_LEFT || code == NOTIFY_KEY_RIGHT;
  if (const auto action = KeyOfNotification(code); action && code != NOTIFY_KEY_NEXT) {
    if (along_list) {
      HandleEvent(*action);
    } else {
      GetView().PostNotify(code);
    }
  } else if (code == NOTIFY_KEY_NEXT) {
    TabForward();
  } else if (code == NOTIFY_FOCUS_IN) {
    RecordFocusChain(GetView());
    GetView().UpdateFocusMark();
  } else if (code != NOTIFY_FOCUS_OUT) {
    // Codes that are neither keys nor focus changes go on to the owner, while a loss of focus
    // stops here.
    GetView().PostNotify(code);
  }
}

}  // namespace velk::gui
