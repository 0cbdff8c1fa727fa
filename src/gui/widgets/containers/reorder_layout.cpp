/*
 * Moves a dragged child past its siblings along one axis, for a layout in wrapped rows and one in
 * a single line. Listeners set when a child is added drive it: raising a child records it and its
 * slot, a change of position may exchange it with a sibling, and Drop settles it and sorts the
 * items by where they stand. The slot is the place where the dragged child will settle. It is
 * known from the start of a drag until the next arrangement, and without it nothing is exchanged.
 * Positions set by the layout itself come back through the same listeners.
 */
#include "gui/widgets/containers/reorder_layout.h"

#include <algorithm>

#include "base/sort.h"
#include "gui/framework/views/view.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {
namespace {

constexpr Orientation Across(Orientation axis) {
  return axis == Orientation::kHorizontal ? Orientation::kVertical : Orientation::kHorizontal;
}
int PositionOn(const CView& view, Orientation axis) {
  return axis == Orientation::kHorizontal ? view.GetX() : view.GetY();
}
int ExtentOn(const CView& view, Orientation axis) {
  return axis == Orientation::kHorizontal ? view.GetWidth() : view.GetHeight();
}
int MiddleOn(const CView& view, Orientation axis) { return PositionOn(view, axis) + ExtentOn(view, axis) / 2; }

// Only a change is set: the listeners that hear it may be the ones that set it.
void PlaceOn(CView& view, Orientation axis, int position) {
  if (PositionOn(view, axis) == position) return;
  axis == Orientation::kHorizontal ? view.SetX(position) : view.SetY(position);
}
void ResizeOn(CView& view, Orientation axis, int extent) {
  if (ExtentOn(view, axis) == extent) return;
  axis == Orientation::kHorizontal ? view.SetWidth(extent) : view.SetHeight(extent);
}

bool IsBeingDragged(const CView& view) {
  CWidget* widget = view.GetControllerAs<CWidget>();
  return widget && widget->move_tracker().IsActive();
}

CView* LastVisibleChild(const CView& host) {
  // The raised child is the last one, but hidden children may still follow it and are skipped.
  CView* child = host.GetLastChild();
  while (child && !child->IsVisible()) child = child->GetPrevSibling();
  return child;
}

}  // namespace

void ReorderLayout::OnChildAdded(CView& host, CView& child) {
  child.SetAcceptsPointer(true);
  child.SetLayoutExcluded(true);
  if (auto* widget = child.GetControllerAs<CWidget>()) {
    widget->SetDragMode(DragMode::kMove);
    widget->move_tracker().SetAxes(Axes::kBoth);
  }
  // The handlers hold a strong reference, so the layout lives as long as they do.
  const RefPtr<ReorderLayout> self{this};
  child.AddListener(host, kXChanged, [self, &host] { self->OnDragMove(host, Orientation::kHorizontal); });
  child.AddListener(host, kYChanged, [self, &host] { self->OnDragMove(host, Orientation::kVertical); });
  child.AddListener(host, kBroughtToFront, [self, &host] { self->OnDragStart(host); });
  CLayout::OnChildAdded(host, child);
}

void ReorderLayout::OnChildRemoved(CView& host, CView& child) {
  child.SetLayoutExcluded(false);
  if (auto* widget = child.GetControllerAs<CWidget>()) widget->SetDragMode(DragMode::kNone);
  // Otherwise a later drop could still place the child that has left.
  if (dragged_.get() == &child) dragged_ = nullptr;
  CLayout::OnChildRemoved(host, child);
}

// A press raises the child that it drags above its siblings.
void ReorderLayout::OnDragStart(const CView& host) {
  CView* raised = LastVisibleChild(host);
  // The host may raise a view that is not one of the items; that starts no drag.
  if (!raised || !std::ranges::contains(GetItems(), raised)) return;
  // A second raise during the same drag must not replace the slot with the position the child has
  // been dragged to.
  if (raised == dragged_.get() && slot_known_) return;
  dragged_ = raised;
  slot_x_ = raised->GetX();
  slot_y_ = raised->GetY();
  slot_known_ = true;
}

bool ReorderLayout::KeepInside(const CView& host, CView& child, Orientation axis) const {
  const int margin = GetMargin(axis);
  // In a host of 200 with a margin of 10, a child of 50 may stand from 10 to 140. Dragged to 160,
  // it is put back at 140.
  const int farthest = ExtentOn(host, axis) - margin - ExtentOn(child, axis);
  const int position = std::max(std::min(PositionOn(child, axis), farthest), margin);
  if (position == PositionOn(child, axis)) return false;
  PlaceOn(child, axis, position);
  return true;
}

void ReorderLayout::OnDragMove(const CView& host, Orientation axis) {
  CView* dragged = dragged_.get();
  // The child is still remembered after a drop, so its tracker is asked as well: a move made by an
  // arrangement must not exchange anything.
  if (!dragged || !slot_known_ || !IsBeingDragged(*dragged)) return;
  // A move across the axis exchanges nothing. The coordinate handed over is the one the child had
  // across the axis when the drag began.
  if (axis != along_) return HoldAcross(host, *dragged, along_ == Orientation::kHorizontal ? slot_y_ : slot_x_);
  // Putting the child back is a change of position too, and is heard as a move of its own.
  if (KeepInside(host, *dragged, axis)) return;
  const int position = PositionOn(*dragged, axis);
  const int half = ExtentOn(*dragged, axis) / 2;
  // A child 40 long with its slot at 100 looks for a sibling ahead from 120 on, and for one behind
  // from 80 down.
  if (position >= SlotAlong() + half) {
    ExchangeForward(host, *dragged);
  } else if (SlotAlong() >= position + half) {
    ExchangeBackward(host, *dragged);
  }
}

// With the first sibling beyond the slot whose middle the dragged child's far end has passed. The dragged child ends
// where the sibling did, so that rows of any size keep their gaps.
void ReorderLayout::ExchangeForward(const CView& host, CView& dragged) {
  const int reach = PositionOn(dragged, along_) + ExtentOn(dragged, along_);
  for (CView& sibling : host.Children()) {
    if (&sibling == &dragged || !sibling.IsVisible()) continue;
    if (PositionOn(sibling, along_) <= SlotAlong() || reach < MiddleOn(sibling, along_)) continue;
    // A child of 20 has its slot at 0, and a sibling of 40 stands at 25. The far end reaches the
    // sibling's middle, 45, when the child is at 25. The new slot is 25 + 40 - 20 = 45, the
    // sibling goes to 0, and the gap of 5 remains.
    const int new_slot = PositionOn(sibling, along_) + ExtentOn(sibling, along_) - ExtentOn(dragged, along_);
    PlaceOn(sibling, along_, SlotAlong());
    // The slot is stored before the dragged child is placed, because placing it leads back to
    // OnDragMove, where the old slot would look like a reason for another exchange.
    SlotAlong() = new_slot;
    return PlaceOn(dragged, along_, new_slot);
  }
}

void ReorderLayout::ExchangeBackward(const CView& host, CView& dragged) {
  const int reach = PositionOn(dragged, along_);
  for (CView& sibling : host.Children()) {
    if (&sibling == &dragged || !sibling.IsVisible()) continue;
    if (PositionOn(sibling, along_) >= SlotAlong() || MiddleOn(sibling, along_) < reach) continue;
    const int new_slot = PositionOn(sibling, along_);
    // The reverse of the forward case: with the slot at 45 and the sibling of 40 at 0, the sibling
    // goes to 45 + 20 - 40 = 25 and the child to 0.
    PlaceOn(sibling, along_, SlotAlong() + ExtentOn(dragged, along_) - ExtentOn(sibling, along_));
    SlotAlong() = new_slot;
    return PlaceOn(dragged, along_, new_slot);
  }
}

std::vector<CView*> ReorderLayout::Drop(CView& host) {
  // The dragged child may hang between two places. It must stand in its slot before the sort,
  // which goes by position.
  if (CView* dragged = dragged_.get(); dragged && slot_known_) PlaceOn(*dragged, along_, SlotAlong());
  std::vector<CView*> order;
  for (CView* item : GetItems()) {
    if (item->IsVisible()) order.push_back(item);
  }
  SortStably(order, [this](const CView* a, const CView* b) { return StandsBefore(*a, *b); });
  // Hidden items are not arranged, so their positions say nothing about order; they follow the
  // visible ones in their former sequence.
  for (CView* item : GetItems()) {
    if (!item->IsVisible()) order.push_back(item);
  }
  ReorderItems(order);
  LinkItems(host);
  return order;
}

void CReorderLayout::Arrange(CView& host) {
  int x = left_inset_;
  int y = top_inset_;
  int row_height = 0;
  for (CView* child : GetItems()) {
    if (!child->IsVisible()) continue;
    // The gap after the child counts too. In a host of 100 with insets and gaps of 5, children 40
    // wide stand at 5 and 50; a third at 95 would need 140 and starts a new row.
    if (host.GetWidth() < x + child->GetWidth() + spacing_) {
      x = left_inset_;
      y += row_height + line_gap_;
      row_height = 0;
    }
    PlaceOn(*child, Orientation::kHorizontal, x);
    PlaceOn(*child, Orientation::kVertical, y);
    // The next row starts below the tallest child of this one.
    row_height = std::max(row_height, child->GetHeight());
    x += child->GetWidth() + spacing_;
  }
  // A drag still under way exchanges nothing more until a child is raised again.
  ForgetSlot();
}

int CReorderLayout::GetMargin(Orientation axis) const {
  return axis == Orientation::kHorizontal ? left_inset_ : top_inset_;
}

void CReorderLayout::HoldAcross(const CView& host, CView& dragged, int /*slot_across*/) const {
  // The child may be carried up and down over the other rows, so the recorded coordinate is not
  // used.
  KeepInside(host, dragged, Orientation::kVertical);
}

bool CReorderLayout::StandsBefore(const CView& a, const CView& b) const {
  return a.GetY() != b.GetY() ? a.GetY() < b.GetY() : a.GetX() < b.GetX();
}

void CScrollReorderLayout::Arrange(CView& host) {
  int position = start_;
  const CView* first = nullptr;
  const CView* last = nullptr;
  for (CView* child : GetItems()) {
    if (!child->IsVisible()) continue;
    PlaceOn(*child, orientation_, position);
    position += ExtentOn(*child, orientation_) + spacing_;
    if (!first) first = child;
    last = child;
  }
  const int used =
      first ? PositionOn(*last, orientation_) + ExtentOn(*last, orientation_) - PositionOn(*first, orientation_) : 0;
  // With a start of 4 and a spacing of 2, two children of 20 stand at 4 and 26. They use 42, and
  // the host becomes 50 long. Without visible children it shrinks to 0, with no margins.
  ResizeOn(host, orientation_, used == 0 ? 0 : used + 2 * start_);
  ForgetSlot();
}

void CScrollReorderLayout::HoldAcross(const CView& /*host*/, CView& dragged, int slot_across) const {
  PlaceOn(dragged, Across(orientation_), slot_across);
}

bool CScrollReorderLayout::StandsBefore(const CView& a, const CView& b) const {
  return PositionOn(a, orientation_) < PositionOn(b, orientation_);
}

}  // namespace velk::gui
