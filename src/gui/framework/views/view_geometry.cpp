// Where views are and how large: moving, resizing, aligning, fitting and arranging.
#include <algorithm>

#include "gui/framework/views/view.h"
#include "gui/framework/views/view_screen.h"

namespace velk::gui {
namespace {

// Layouts settle in two runs. The limit only stops one that never would.
constexpr int kMaxArrangeRuns = 8;

std::optional<int> AlignedPosition(Alignment alignment, int offset, int spare_room) {
  switch (alignment) {
    case Alignment::kStart:
      return offset;
    case Alignment::kCentre:
      return spare_room / 2;
    case Alignment::kEnd:
      return spare_room - offset;
    default:
      return std::nullopt;
  }
}

// How far a span must move to lie between two limits. If it cannot, its start wins.
int ShiftInto(int start, int end, int lower, int upper) {
  if (start < lower) return lower - start;
  return end > upper ? upper - end : 0;
}

}  // namespace

void CView::SetX(int x) { Move(x_, x, kXChanged, &CViewController::OnXChanged); }
void CView::SetY(int y) { Move(y_, y, kYChanged, &CViewController::OnYChanged); }
void CView::SetWidth(int width) { Resize(width_, width, kWidthChanged, &CViewController::OnWidthChanged); }
void CView::SetHeight(int height) { Resize(height_, height, kHeightChanged, &CViewController::OnHeightChanged); }

void CView::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::SetOrigin(CView* origin) {
  origin_ = origin;
  Redraw();
  SetPosition(x_, y_);
}

void CView::Move(int& coordinate, int value, ViewChanges change, void (CViewController::*handler)()) {
  const bool changed = std::exchange(coordinate, value) != value;
  FollowOrigin();
  Report(change, handler, changed);
}

void CView::Resize(int& length, int value, ViewChanges change, void (CViewController::*handler)()) {
  const bool changed = length != value;
  ChangeCoverage(length, value);
  if (changed) content_ = {};
  Arrange();
  // The parent's layout places its children by their sizes, so one that keeps its size moves none of them.
  if (changed && parent_) parent_->Relayout();
  Align();
  Redraw();
  Report(change, handler, changed);
  if (keep_inside_) ScrollIntoView();
}

void CView::Report(ViewChanges change, void (CViewController::*handler)(), bool changed) {
  NotifyListeners(change);
  Tell(handler);
  if (changed && parent_) parent_->FitAndRelayout(!layout_excluded_);
}

void CView::FollowOrigin() {
  const CView* origin = origin_.get();
  if (origin && origin->GetOffsetX(*this) == x_ && origin->GetOffsetY(*this) == y_) return;
  Invalidate();
  UpdateAbsolutePosition();
  Invalidate();
  // Views that were culled may have come onto the screen.
  GetViewScreen().RequestRender();
}

void CView::UpdateAbsolutePosition() {
  const CView* origin = origin_.get();
  abs_x_ = x_ + (origin ? origin->abs_x_ : 0);
  abs_y_ = y_ + (origin ? origin->abs_y_ : 0);
  subtree_cache_.reset();
  for (CView& child : Children()) child.UpdateAbsolutePosition();
}

bool CView::IsOnScreen() const { return GetBounds().Intersects(GetViewScreen().GetScreenRect()); }

void CView::SetHAlign(Alignment alignment) {
  h_align_ = alignment;
  Align();
  Redraw();
}

void CView::SetVAlign(Alignment alignment) {
  v_align_ = alignment;
  Align();
  Redraw();
}

void CView::Align() {
  if (!parent_ && (h_align_ != Alignment::kNone || v_align_ != Alignment::kNone)) return;
  const CView& frame = parent_ ? *parent_ : *this;
  if (const auto x = AlignedPosition(h_align_, align_offset_x_, frame.width_ - width_)) SetX(*x);
  if (const auto y = AlignedPosition(v_align_, align_offset_y_, frame.height_ - height_)) SetY(*y);
  for (CView& child : Children()) child.Align();
}

void CView::FitToChildren() {
  if (!fit_both_ && !fit_width_ && !fit_height_) return;
  int right = 0;
  int bottom = 0;
  for (const CView& child : Children()) {
    if (!child.visible_) continue;
    right = std::max(right, child.x_ + child.width_);
    bottom = std::max(bottom, child.y_ + child.height_);
  }
  if (right != width_ && (fit_both_ || fit_width_)) SetWidth(fit_extra_a_ + fit_extra_b_ + right);
  if (bottom != height_ && (fit_both_ || fit_height_)) SetHeight(bottom);
}

void CView::FitAndRelayout(bool relayout) {
  if (arranging_) {
    fit_due_ = true;
  } else {
    FitToChildren();
  }
  if (relayout) Relayout();
}

void CView::SetLayout(RefPtr<CLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  Arrange();
}

// Every child that the layout moves asks for another fit and another run. Both wait until the current run is over,
// which keeps the stack flat and the work linear however many children there are.
void CView::Arrange() {
  if (!layout_ || layout_paused_ || removed_) return;
  arrange_due_ = true;
  if (std::exchange(arranging_, true)) return;
  for (int run = 0; run < kMaxArrangeRuns && std::exchange(arrange_due_, false); ++run) {
    RefPtr<CLayout> { layout_ } -> Arrange(*this);
    if (std::exchange(fit_due_, false)) FitToChildren();
  }
  arranging_ = false;
}

void CView::Relayout() {
  Arrange();
  NotifyListeners(kRearranged);
}

CView* CView::GetClipAncestor() const {
  CView* view = parent_;
  while (view && !view->clip_children_) view = view->parent_;
  return view ? view : GetViewScreen().GetRootView();
}

void CView::ScrollIntoView() {
  const CView* ancestor = GetClipAncestor();
  if (!ancestor) return;
  const graphics::IntRect frame = ancestor->GetBounds();
  const graphics::IntRect bounds = GetBounds();
  if (frame.Contains(bounds)) return;
  SetPosition(x_ + ShiftInto(bounds.left, bounds.right, frame.left, frame.right),
              y_ + ShiftInto(bounds.top, bounds.bottom, frame.top, frame.bottom));
}

}  // namespace velk::gui
