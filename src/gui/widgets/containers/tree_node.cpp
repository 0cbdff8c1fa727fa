/*
 * Draws and runs one node of a tree: a header with a mark and an icon, and below it rows that may
 * be nodes themselves. The content's first child is the header and its later siblings are the
 * rows, on which showing, hiding and walking rely. The layout stacks the visible children and
 * measures them, and a node that fits its height takes that measure whenever its content is
 * rearranged. Keys walk the rows as they appear on the screen, across levels, by asking each node
 * for its siblings, its rows and its enclosing node.
 */
#include "gui/widgets/containers/tree_node.h"

#include <algorithm>

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/containers/list_containers.h"

namespace velk::gui {
namespace {

constexpr int kTextSize = 20;
constexpr graphics::Colour kFocusedBar = 0x55FFFFFF;
constexpr graphics::Colour kHoverBar = 0x33FFFFFF;
// The middle of the header, on which the mark and the icon are centred.
constexpr int kHeaderMiddle = 11;
// The icon's gap to the right end, and the part of the header around it that lights it.
constexpr int kIconGap = 5;
constexpr int kIconZoneLeft = 15;
constexpr int kIconZoneTop = 7;
constexpr int kIconZoneBottom = 21;

// Null for a null view and for a view that is not a node, such as a header, so the walks below can
// pass over both.
CTreeNodeContainer* NodeOf(const CView* view) { return view ? view->GetControllerAs<CTreeNodeContainer>() : nullptr; }

// Only the row's own flags are read, not those of its ancestors. A row without height counts as
// not shown.
bool IsShownRow(const CView& view) {
  const CTreeNodeContainer* node = NodeOf(&view);
  return node && view.IsVisible() && view.GetHeight() != 0 && !node->IsHiddenByState();
}

// True even if every row is hidden, so a caller must still check that its search finds one.
bool ShowsRows(const CTreeNodeContainer& node) {
  return !node.IsHiddenByState() && node.IsExpanded() && node.IsExpandable() && !node.GetRows().empty();
}

// The first row shown from `from` on through its later siblings.
CView* FirstShownFrom(CView* from) {
  for (CView* candidate = from; candidate; candidate = candidate->GetNextSibling()) {
    if (IsShownRow(*candidate)) return candidate;
  }
  return nullptr;
}

// From `from` back through its earlier siblings: the last row shown in the first of them that is shown.
CView* LastShownFrom(CView* from) {
  for (CView* candidate = from; candidate; candidate = candidate->GetPrevSibling()) {
    if (!IsShownRow(*candidate)) continue;
    // If the sibling is open, the row just above is the last one shown inside it, at whatever
    // depth. With A holding a1 and a2, the search from A gives a2, or the last row of a2 if that
    // is open too. If nothing inside is shown, it is A itself.
    if (const CTreeNodeContainer* node = NodeOf(candidate); ShowsRows(*node)) {
      if (CView* inner = LastShownFrom(node->GetRows().back())) return inner;
    }
    return candidate;
  }
  return nullptr;
}

template <typename Container>
Container* FindAncestor(const CView& view) {
  // The search starts at the parent, so a node never finds itself.
  for (CView* ancestor = view.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    CViewController* controller = ancestor->GetController();
    if (controller && controller->IsKindOf(Container::kClass)) return static_cast<Container*>(controller);
  }
  return nullptr;
}

// Sets a value only if it differs, so arranging a view that is already in order changes nothing.
template <typename T>
void Update(CView& view, T value, T (CView::*get)() const, void (CView::*set)(T)) {
  if ((view.*get)() != value) (view.*set)(value);
}

}  // namespace

void CTreeLayout::Arrange(CView& view) {
  int y = start_;
  int top = 0;
  int bottom = 0;
  bool any = false;
  for (CView& child : view.Children()) {
    if (!child.IsVisible()) continue;
    // A view that aligns itself, or the header given a place of its own, keeps it: placing it here as well would
    // move it back and forth for ever.
    if (child.GetHAlign() == Alignment::kNone) {
      // The header's own place replaces the indent and the mark's width; it is not added to them.
      const bool own_x = &child == header_ && header_x_;
      Update(child, own_x ? *header_x_ : indent_ + CTreeNodeContainer::kMarkWidth, &CView::GetX, &CView::SetX);
    }
    if (child.GetVAlign() == Alignment::kNone) Update(child, y, &CView::GetY, &CView::SetY);
    // The position is read back because a child that aligns itself may stand elsewhere than at y,
    // and the next child goes below where it really is.
    const int child_y = child.GetY();
    top = any ? std::min(top, child_y) : child_y;
    bottom = std::max(bottom, child_y + child.GetHeight());
    any = true;
    y = child_y + child.GetHeight() + spacing_;
  }
  // With a start of 2 and a spacing of 3, a header of 22 covers 2 to 24 and a row of 20 covers 27
  // to 47. The height is 45 plus the start twice, 49. With nothing visible it is 0.
  content_height_ = top != bottom ? bottom - top + 2 * start_ : bottom - top;
}

CTreeNodeContainer::CTreeNodeContainer(CView& parent)
    : CWidget{parent},
      content_{GetFrameView().AddChild()},
      header_{content_.Add<CTextLabel>()},
      layout_{MakeRef<CTreeLayout>()} {
  SetClassRecord(kClass);
  header_.EditStyle().size = ScaleY(kTextSize);
  // Centred in a view that fits its text.
  header_.EditStyle().horizontal = TextAlignment::kCentre;
  header_.GetView().SetForegroundColour(graphics::kWhite);
  header_.GetView().SetFitWidth(true);
  // Set after the header is made, so that only the rows are items.
  content_.SetLayout(layout_);
  layout_->SetHeader(header_.GetView(), std::nullopt);
  GetFrameView().SetClipChildren(true);
}

void CTreeNodeContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  CView& header = header_.GetView();
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kTextAlign) header.SetHAlign(entry.As<Alignment>());
    if (entry.id == Attribute::kTextVerticalAlign) header.SetVAlign(entry.As<Alignment>());
    if (entry.id == Attribute::kFitBoth) header.SetFitBoth(entry.AsFlag());
    if (entry.id == Attribute::kTextX) layout_->SetHeader(header, entry.AsInt());
    if (entry.id == Attribute::kExpandable) expandable_ = entry.AsFlag();
    if (entry.id == Attribute::kExpandedMarkId) expanded_mark_ = entry.AsImageId();
    if (entry.id == Attribute::kCollapsedMarkId) collapsed_mark_ = entry.AsImageId();
    if (entry.id == Attribute::kNodeIconId) icon_ = entry.AsImageId();
    if (entry.id == Attribute::kHotNodeIconId) hot_icon_ = entry.AsImageId();
  }
  style().ApplyFontTo(header_);
  // The hover and focus bar, the click test and the scrolling all reckon with this header height.
  if (style().font_size != 0) header.SetHeight(kHeaderHeight);
  const LayoutParameters& layout = style().layout;
  layout_->SetIndent(ScaleX(layout.left_inset));
  layout_->SetStart(ScaleY(layout.top_inset));
  layout_->SetRowSpacing(ScaleY(layout.vertical_gap));
  // OnHeightChanged below reads the height that this arrangement measures.
  content_.Arrange();
  // The flag keeps the listener from being added again when attributes are applied a second time.
  // It also tells OnHeightChanged which way the height flows.
  if (GetView().IsFitHeight() && !follows_rows_) {
    follows_rows_ = true;
    content_.AddListener(GetView(), kRearranged, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CTreeNodeContainer::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  // A value that cannot be turned into text leaves the header empty.
  header_.SetText(ValueToText(value, GetValueType()).value_or(u""));
}

void CTreeNodeContainer::SetState(WidgetState state) {
  // An open node is closed by any call, even one that sets the normal state.
  if (expanded_) Collapse();
  CWidget::SetState(state);
  const CTreeNodeContainer* parent = FindEnclosingTreeNode();
  // Kept apart from visibility, so that an enclosing node that opens later can tell a row hidden
  // by its state from one hidden because the node was closed.
  hidden_by_state_ = state != WidgetState::kNormal;
  // A row in the normal state still stays hidden while the node around it is closed; a node at the
  // top has no such condition.
  const bool shown = !hidden_by_state_ && (!parent || parent->IsExpanded());
  CView& host = GetView();
  host.SetAcceptsPointer(shown);
  host.SetLayoutExcluded(!shown);
  host.SetVisible(shown);
}

void CTreeNodeContainer::ShowRows(bool shown) {
  if (!expandable_) return;
  // Starts at the second child, since the header stays visible when the node closes. Content
  // without children is passed over.
  for (CView* row = content_.GetFirstChild() ? content_.GetFirstChild()->GetNextSibling() : nullptr; row;
       row = row->GetNextSibling()) {
    // Opening the node must not bring back a row that its own state hides.
    if (const CTreeNodeContainer* node = NodeOf(row); node && node->IsHiddenByState()) continue;
    row->SetAcceptsPointer(shown);
    // Excluding the row from the layout goes with hiding it, so that a closed node leaves no gap.
    row->SetLayoutExcluded(!shown);
    row->SetVisible(shown);
  }
  expanded_ = shown;
  // The mark depends on the state just stored.
  GetView().Redraw();
}

CVerticalListContainer* CTreeNodeContainer::FindEnclosingVerticalList() const {
  return FindAncestor<CVerticalListContainer>(GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindEnclosingTreeNode() const {
  return FindAncestor<CTreeNodeContainer>(GetView());
}

CView* CTreeNodeContainer::FindRowAbove() const {
  // The search back ends at the header, which is not a node. If no row comes before this one, the
  // enclosing node is the row above; at the very top there is none.
  if (CView* row = LastShownFrom(GetView().GetPrevSibling())) return row;
  const CTreeNodeContainer* parent = FindEnclosingTreeNode();
  return parent ? &parent->GetView() : nullptr;
}

CView* CTreeNodeContainer::FindRowBelow() const {
  if (ShowsRows(*this)) {
    if (CView* row = FirstShownFrom(GetRows().front())) return row;
  }
  // Climbs until some level has a later row. With A holding a1 and a2, and B after A, the row
  // below a2 is B, found as A's sibling in the second round.
  for (const CTreeNodeContainer* node = this; node; node = node->FindEnclosingTreeNode()) {
    if (CView* row = FirstShownFrom(node->GetView().GetNextSibling())) return row;
  }
  return nullptr;
}

void CTreeNodeContainer::Activate() {
  if (HasOwner() && GetView().IsFocusable()) Report(engine::ACTION_SELECT, 0);
}

void CTreeNodeContainer::DrawImage(graphics::Canvas& canvas, uint16_t id, Edge edge) const {
  // An id of 0 means that no picture is set.
  if (id == 0) return;
  const RefPtr<Image> image = GetImageCache().GetById(style().image[Look::kNormal].package, id);
  if (!image) return;
  // In a frame 200 wide, an image 16 wide at the end starts at 200 - 16 - 5 = 179.
  const int x = edge == Edge::kStart ? 0 : GetFrameView().GetWidth() - image->width() - kIconGap;
  // Centred on the header's middle, in whole pixels.
  const int y = kHeaderMiddle - image->height() / 2;
  canvas.DrawBitmap(image->bitmap(), {static_cast<float>(x), static_cast<float>(y)});
}

void CTreeNodeContainer::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  // The focus takes precedence over the pointer when a node has both.
  const graphics::Colour bar = IsFocused() ? kFocusedBar : IsHovered() ? kHoverBar : 0;
  if (bar != 0) {
    // The bar covers the header only, not the rows below it.
    canvas.DrawRect(graphics::ToRect({0, 0, GetFrameView().GetWidth(), kHeaderHeight}), {.colour = bar});
  }
  // The icon is drawn only under the pointer, and only if both of its pictures are set.
  if (IsHovered() && icon_ != 0 && hot_icon_ != 0) DrawImage(canvas, pointer_on_icon_ ? hot_icon_ : icon_, Edge::kEnd);
  if (expandable_) DrawImage(canvas, expanded_ ? expanded_mark_ : collapsed_mark_, Edge::kStart);
}

// The mark toggles the node, and the icon at the right activates it.
void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  const int width = GetFrameView().GetWidth();
  // The mark's column includes its right edge and is not limited in height. A click between the
  // mark and the icon does nothing here.
  if (event.x > kMarkWidth) {
    // A square at the right end with the header's height as its side; the zone that lights the
    // icon is tested separately, by IsOnIcon.
    const bool on_icon =
        width - kHeaderHeight < event.x && event.x <= width && 1 <= event.y && event.y <= kHeaderHeight;
    if (on_icon && HasCallback()) Activate();
  } else if (expandable_) {
    expanded_ ? Collapse() : Expand();
  }
}

bool CTreeNodeContainer::IsOnIcon(const PointerEvent& event) const {
  const int width = GetFrameView().GetWidth();
  // In a frame 200 wide this takes in x from 186 to 195 and y from 7 to 21.
  return width - kIconZoneLeft < event.x && event.x <= width - kIconGap && kIconZoneTop <= event.y &&
         event.y <= kIconZoneBottom;
}

void CTreeNodeContainer::OnHoverIn(const PointerEvent& event) {
  if (!IsActive()) return;
  const bool on_icon = IsOnIcon(event);
  // Further calls end here until the pointer crosses the edge of the icon's zone, which spares a
  // redraw for each.
  if (on_icon == pointer_on_icon_ && IsHovered()) return;
  pointer_on_icon_ = on_icon;
  CWidget::OnHoverIn(event);
  GetView().Redraw();
}

void CTreeNodeContainer::OnHoverOut(const PointerEvent& event) {
  if (!IsActive()) return;
  pointer_on_icon_ = false;
  CWidget::OnHoverOut(event);
  GetView().Redraw();
}

void CTreeNodeContainer::OnFocusIn() {
  CWidget::OnFocusIn();
  // The list is scrolled before the report goes out, so the header is already in view when the
  // owner hears of the focus.
  ScrollIntoList();
  GetView().Redraw();
  ReportIfFocusable(ITEM_EVENT_FOCUS_IN, 1);
}

void CTreeNodeContainer::OnFocusOut() {
  CWidget::OnFocusOut();
  ReportIfFocusable(ITEM_EVENT_FOCUS_OUT, 0);
  GetView().Redraw();
}

// Keeps the header inside the list's frame, at once.
void CTreeNodeContainer::ScrollIntoList() {
  CVerticalListContainer* list = FindEnclosingVerticalList();
  if (!list) return;
  CView& content = *list->GetContentView();
  const CView& frame = list->GetFrameView();
  const int top = GetView().GetAbsY();
  int y = content.GetY();
  if (top + kHeaderHeight > frame.GetAbsY() + frame.GetHeight()) {
    // A header that ends 12 below the frame moves the content up by 12, so the two bottoms meet.
    y += frame.GetAbsY() + frame.GetHeight() - top - kHeaderHeight;
  } else if (top < frame.GetAbsY()) {
    // A header that starts 8 above the frame moves the content down by 8.
    y += frame.GetAbsY() - top;
  } else {
    return;
  }
  // A smooth scroll still running would carry the content away from the position set next.
  StopSmoothScroll();
  content.SetY(y);
}

bool CTreeNodeContainer::HandleEvent(engine::ActionCode action) {
  switch (action) {
    case engine::ACTION_LEFT:
    case engine::ACTION_RIGHT:
      if (!expandable_) return CWidget::HandleEvent(action);
      // The key counts as handled even if the node is already closed or open.
      action == engine::ACTION_LEFT ? Collapse() : Expand();
      return true;
    case engine::ACTION_UP:
    case engine::ACTION_DOWN:
      // At the first or last row the focus stays where it is, and the key is still used up.
      if (CView* row = action == engine::ACTION_UP ? FindRowAbove() : FindRowBelow()) GetFocusManager().SetFocus(row);
      return true;
    case engine::ACTION_PAGE_UP:
    case engine::ACTION_PAGE_DOWN:
      Page(action == engine::ACTION_PAGE_UP ? Direction::kBackward : Direction::kForward);
      return true;
    case engine::ACTION_NEXT:
      GetView().PostNotify(NOTIFY_KEY_NEXT);
      return true;
    case engine::ACTION_SELECT:
      if (HasCallback()) Activate();
      return true;
    default:
      return false;
  }
}

// Row by row, letting the list scroll after each, until the list has moved by a page or the rows end.
void CTreeNodeContainer::Page(Direction direction) {
  CVerticalListContainer* list = FindEnclosingVerticalList();
  if (!list) return;
  const CView& content = *list->GetContentView();
  const int frame_height = list->GetFrameView().GetHeight();
  const int start = content.GetY();
  const bool up = direction == Direction::kBackward;
  // How far the list can still move. With the content at -50 and 400 high in a frame of 200, there
  // is room for 50 going up and 400 - 50 - 200 = 150 going down.
  const int room = up ? -start : content.GetHeight() + start - frame_height;
  if (room <= 0) return;
  const int distance = std::min(room, frame_height);
  const CTreeNodeContainer* row = this;
  // In that case going down covers 150, the smaller of the room and the frame, so the walk goes on
  // until the content reaches -200.
  while (up ? content.GetY() < start + distance : content.GetY() > start - distance) {
    CView* next = up ? row->FindRowAbove() : row->FindRowBelow();
    // Also ends the walk at the top and the bottom, where there is no next row.
    if (!NodeOf(next)) return;
    GetFocusManager().SetFocus(next);
    // Lets the listeners that are waiting run before the focus and the content's position are read
    // again.
    RunViewListenerQueue();
    // A row that cannot take the focus ends the walk.
    if (GetFocusManager().Find(FocusSearch::kFocused) != next) return;
    row = NodeOf(next);
  }
}

void CTreeNodeContainer::OnNotify(NotifyCode code) {
  switch (code) {
    case NOTIFY_LAYOUT_CHANGED:
      return RestoreSiblingOrder(GetView());
    case NOTIFY_KEY_UP:
    case NOTIFY_KEY_DOWN:
      HandleEvent(*KeyOfNotification(code));
      return;
    case NOTIFY_SCROLL_INTO_VIEW:
    case NOTIFY_KEY_NEXT:
      return GetView().PostNotify(code);
    case NOTIFY_COLLAPSE_ALL:
    case NOTIFY_EXPAND_ALL:
      // Only the first row shown in the list takes the focus, and it does so before it opens or
      // closes; the other nodes just open or close.
      if (CVerticalListContainer* list = FindEnclosingVerticalList();
          list && FirstShownFrom(list->GetContentView()->GetFirstChild()) == &GetView()) {
        GetView().FocusIn();
      }
      code == NOTIFY_EXPAND_ALL ? Expand() : Collapse();
      return;
    case NOTIFY_FOCUS_IN:
      return RecordFocusChain(GetView());
    default:
      return;
  }
}

void CTreeNodeContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  // The layout sets rows in by the mark's width, so the frame is made narrower than its parent by
  // as much.
  if (const CView* parent = GetView().GetParent()) GetFrameView().SetWidth(parent->GetWidth() - kMarkWidth);
  content_.SetWidth(GetFrameView().GetWidth());
}

// A node that fits its height to its rows follows what they take; others fill their host.
void CTreeNodeContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  if (!follows_rows_) return content_.SetHeight(GetFrameView().GetHeight());
  const int height = layout_->GetContentHeight();
  // Setting the heights below can rearrange the content and call this again. The height is stored
  // first, so that call ends here.
  if (height == last_content_height_) return;
  last_content_height_ = height;
  // A negative height is taken as 0.
  GetFrameView().SetHeight(std::max(height, 0));
  content_.SetHeight(std::max(height, 0));
}

}  // namespace velk::gui
