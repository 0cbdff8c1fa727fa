#include "gui/widgets/containers/list_containers.h"

#include <algorithm>

#include "base/scope.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"

namespace velk::gui {
namespace {

constexpr Edge EdgeAhead(Direction direction) { return direction == Direction::kForward ? Edge::kEnd : Edge::kStart; }
constexpr Edge EdgeBehind(Direction direction) { return direction == Direction::kForward ? Edge::kStart : Edge::kEnd; }

CView* OutermostVisibleChild(const CView& view, Edge edge) {
  CView* child = edge == Edge::kStart ? view.GetFirstChild() : view.GetLastChild();
  while (child && !child->IsVisible()) child = edge == Edge::kStart ? child->GetNextSibling() : child->GetPrevSibling();
  return child;
}

// The first visible child that a horizontal line passes through.
const CView* ChildAcross(const CView& view, int screen_y) {
  for (const CView& child : view.Children()) {
    const graphics::IntRect bounds = child.GetBounds();
    if (!child.IsVisible() || bounds.bottom <= screen_y) continue;
    return bounds.top < screen_y ? &child : nullptr;
  }
  return nullptr;
}

}  // namespace

ListContainer::ListContainer(CView& parent, Orientation orientation, Axes drag_axes)
    : CWidget{parent},
      orientation_{orientation},
      scroll_bar_{GetFrameView().Add<CScrollBar>(drag_axes)},
      content_{scroll_bar_.GetView().AddChild()},
      layout_{MakeRef<CListLayout>(orientation)} {
  scroll_bar_.SetContent(content_);
  content_.SetLayout(layout_);
}

// The vertical list takes the horizontal factor too.
void ListContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  layout_->SetStart(ScaleX(style().layout.start));
  layout_->SetSpacing(ScaleX(style().layout.spacing));
  content_.Arrange();
}

void ListContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  if (!content_.IsFitWidth()) content_.SetWidth(GetFrameView().GetWidth());
  scroll_bar_.GetView().SetWidth(GetFrameView().GetWidth());
}

void ListContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  if (!content_.IsFitHeight()) content_.SetHeight(GetFrameView().GetHeight());
  scroll_bar_.GetView().SetHeight(GetFrameView().GetHeight());
}

ScrollRequest ListContainer::RequestFor(const CView& child, Edge edge) const {
  return {content_, child, GetFrameView(), edge, ScaleX(style().layout.spacing), orientation_};
}

void ListContainer::Reveal(const CView& child, Edge edge) {
  const ScrollRequest request = RequestFor(child, edge);
  if (child.IsDescendantOf(content_) && request.IsNeeded()) StartSmoothScroll(request);
}

CHorizontalListContainer::CHorizontalListContainer(CView& parent)
    : ListContainer{parent, Orientation::kHorizontal, Axes::kBoth} {
  SetClassRecord(kClass);
  content().SetFitBoth(true);
  content().SetFitWidth(true);
}

void CHorizontalListContainer::ApplyAttributes(AttributeList attributes) {
  ListContainer::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kActivateOnMove) activate_on_move_ = entry.AsFlag();
    if (entry.id == Attribute::kNoWrap) no_wrap_ = entry.AsFlag();
  }
}

bool CHorizontalListContainer::HandleEvent(engine::ActionCode action) {
  if (action == engine::ACTION_LEFT || action == engine::ACTION_UP) return Step(Direction::kBackward);
  if (action == engine::ACTION_RIGHT || action == engine::ACTION_DOWN) return Step(Direction::kForward);
  if (action == engine::ACTION_HOME) return JumpTo(Edge::kStart);
  return action == engine::ACTION_END && JumpTo(Edge::kEnd);
}

bool CHorizontalListContainer::Step(Direction direction) {
  CView* neighbour = FindBesideFocus(GetView(), direction);
  CView* target = neighbour || no_wrap_ ? neighbour : FindFromFarEnd(GetView(), direction);
  if (!target) {
    if (no_wrap_ && direction == Direction::kBackward) PassLeftOn();
    return false;
  }
  Reveal(*target, neighbour ? EdgeAhead(direction) : EdgeBehind(direction));
  GetFocusManager().SetFocus(target);
  if (activate_on_move_) target->HandleEvent(engine::ACTION_SELECT);
  return true;
}

// A setup page hands the key straight back.
void CHorizontalListContainer::PassLeftOn() {
  if (passing_left_on_ || !GetView().GetFocusChild()) return;
  const ScopedValue passing{passing_left_on_, true};
  GetView().PostNotify(NOTIFY_KEY_LEFT);
}

// To an end of the whole focus order, which need not lie in this list.
bool CHorizontalListContainer::JumpTo(Edge edge) {
  CView* target = GetFocusManager().Find(edge == Edge::kStart ? FocusSearch::kFirstEnabled : FocusSearch::kLastEnabled);
  if (!target) return false;
  GetFocusManager().SetFocus(target);
  if (const CView* shown = edge == Edge::kStart ? content().GetFirstChild() : target) Reveal(*shown, edge);
  return true;
}

// A tab strip leaves Tab to its page, whereas Tab goes along a bar of buttons.
void CHorizontalListContainer::OnNotify(NotifyCode code) {
  if (code == NOTIFY_KEY_LEFT || code == NOTIFY_KEY_RIGHT) {
    HandleEvent(*KeyOfNotification(code));
  } else if (code == NOTIFY_KEY_NEXT && !activate_on_move_) {
    StepWithTab(GetView());
  } else if (code == NOTIFY_FOCUS_IN) {
    RecordFocusChain(GetView());
    GetView().UpdateFocusMark();
  } else {
    GetView().PostNotify(code);
  }
}

CVerticalListContainer::CVerticalListContainer(CView& parent)
    : ListContainer{parent, Orientation::kVertical, Axes::kY} {
  SetClassRecord(kClass);
  content().SetFitHeight(true);
}

bool CVerticalListContainer::HandleEvent(engine::ActionCode action) {
  if (action == engine::ACTION_UP || action == engine::ACTION_DOWN) {
    Step(action == engine::ACTION_UP ? Direction::kBackward : Direction::kForward);
  } else if (action == engine::ACTION_PAGE_UP || action == engine::ACTION_PAGE_DOWN) {
    Page(action == engine::ACTION_PAGE_UP ? Direction::kBackward : Direction::kForward);
  } else if (action == engine::ACTION_HOME || action == engine::ACTION_END) {
    GetFocusManager().SetFocus(ScrollToEnd(action == engine::ACTION_HOME ? Edge::kStart : Edge::kEnd));
  } else if (action == engine::ACTION_RELOAD) {
    Reload();
  } else {
    return false;
  }
  return true;
}

// Beyond the last widget there may be rows that take no focus; going to the end shows them.
void CVerticalListContainer::Step(Direction direction) {
  if (!GetView().GetFocusChild()) return;
  CView* target = FindBesideFocus(GetView(), direction);
  if (target) Reveal(RowAround(*target), EdgeAhead(direction));
  GetFocusManager().SetFocus(target ? target : ScrollToEnd(EdgeAhead(direction)));
}

// What to bring into view for a widget: its whole row, unless that is too tall.
const CView& CVerticalListContainer::RowAround(const CView& widget) const {
  const CView* row = &widget;
  while (row && row->GetParent() != &content()) row = row->GetParent();
  return row && row->GetHeight() <= GetFrameView().GetHeight() ? *row : widget;
}

// Returns the view nearest to that end that can take the focus.
CView* CVerticalListContainer::ScrollToEnd(Edge edge) {
  CView* row = OutermostVisibleChild(content(), edge);
  if (row && content().GetHeight() > GetFrameView().GetHeight()) StartSmoothScroll(RequestFor(*row, edge));
  return edge == Edge::kStart ? CView::FindNextFocusable(row) : CView::FindPrevFocusable(row);
}

void CVerticalListContainer::Reload() {
  CView* last = ScrollToEnd(Edge::kEnd);
  if (!last) return;
  last->FocusIn();
  last->FocusOut();
}

// First to the farthest row in view; from there a page on, and at the end of the list to its last row.
void CVerticalListContainer::Page(Direction direction) {
  CView* target = FarthestShownFocusable(direction);
  if (!target || target == GetFocusManager().Find(FocusSearch::kFocused)) {
    // Rows taller than the view are paged through with the focus where it is.
    target = ScrollByPage(direction) ? FarthestShownFocusable(direction) : ScrollToEnd(EdgeAhead(direction));
  }
  GetFocusManager().SetFocus(target);
}

// Tells whether the content moved.
bool CVerticalListContainer::ScrollByPage(Direction direction) {
  const int lowest = GetView().GetHeight() - content().GetHeight();
  if (lowest > 0) return false;
  const int y = content().GetY();
  const int wanted = direction == Direction::kBackward ? y + PageUpDistance() : y - PageDownDistance();
  const int target = std::clamp(wanted, lowest, 0);
  if (target == y) return false;
  StopSmoothScroll();
  content().SetY(target);
  return true;
}

// Both bring the row that is cut by the edge wholly into view, unless it is too tall for that.
int CVerticalListContainer::PageUpDistance() const {
  const graphics::IntRect host = GetView().GetBounds();
  const CView* cut = ChildAcross(content(), host.top);
  const int distance = cut ? host.bottom - cut->GetBounds().bottom : 0;
  return distance > 0 ? distance : host.height();
}

int CVerticalListContainer::PageDownDistance() const {
  const graphics::IntRect host = GetView().GetBounds();
  const CView* cut = ChildAcross(content(), host.bottom);
  const int distance = cut ? cut->GetAbsY() - host.top : 0;
  return distance > 0 ? distance : host.height();
}

// Of the rows that are wholly in view, the one nearest to the edge ahead that can take the focus.
CView* CVerticalListContainer::FarthestShownFocusable(Direction direction) const {
  const graphics::IntRect host = GetView().GetBounds();
  CView* farthest = nullptr;
  for (CView& row : content().Children()) {
    const graphics::IntRect bounds = row.GetBounds();
    if (!row.IsVisible() || bounds.top < host.top || bounds.bottom > host.bottom) continue;
    CView* focusable = CView::FindNextFocusable(&row);
    if (!focusable || (focusable != &row && !focusable->IsDescendantOf(row))) continue;
    farthest = focusable;
    if (direction == Direction::kBackward) return farthest;
  }
  return farthest;
}

void CVerticalListContainer::OnNotify(NotifyCode code) {
  CView& host = GetView();
  if (const auto action = KeyOfNotification(code); action && HandleEvent(*action)) return;
  switch (code) {
    case NOTIFY_LAYOUT_CHANGED:
      RestoreSiblingOrder(host);
      return host.Redraw();
    case NOTIFY_SCROLL_INTO_VIEW:
      return ScrollFocusedViewIn();
    case NOTIFY_FOCUS_IN:
      RecordFocusChain(host);
      return host.UpdateFocusMark();
    case NOTIFY_FOCUS_OUT:
      return;
    default:
      return host.PostNotify(code);
  }
}

// `GetFocusedView` would not do: once the focus has been recorded, that is the outermost container.
void CVerticalListContainer::ScrollFocusedViewIn() {
  const CView* view = GetFocusManager().Find(FocusSearch::kFocused);
  if (!view || !view->IsDescendantOf(content())) return;
  for (const Edge edge : {Edge::kEnd, Edge::kStart}) {
    ScrollRequest request = RequestFor(RowAround(*view), edge);
    request.offset = ScaleY(style().layout.spacing);
    if (request.IsNeeded()) return ScrollToChild(request);
  }
}

}  // namespace velk::gui
