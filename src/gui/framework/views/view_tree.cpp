// How views are made, linked, stacked and removed.
#include "gui/framework/views/removed_views.h"
#include "gui/framework/views/view.h"

namespace velk::gui {
namespace {

// Serial numbers, which stay unique over the runs of a boot.
uint64_t g_views_made = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's count

}  // namespace

CView::CView() : serial_{g_views_made++} {}

CView::~CView() {
  ForgetBlur();
  Retire();
  // The view lets go of the controller before destroying it, and does so while the children still
  // exist, since the controller may hold plain references to them.
  controller_ = nullptr;
  owned_controller_.reset();
  // One by one: left to the chain of siblings, a long list would be freed recursively.
  while (last_child_) Unlink(*last_child_)->parent_ = nullptr;
}

uint64_t CView::GetNextSerial() { return g_views_made; }

CView& CView::AddChild() {
  Link(MakeRef<CView>(), last_child_);
  CView& child = *last_child_;
  child.parent_ = this;
  child.foreground_ = foreground_;
  child.origin_ = child_origin_ ? child_origin_.get() : this;
  child.UpdateAbsolutePosition();
  // Retire does its work once per view, so a parent that is already removed would not reach a
  // child added later.
  if (removed_) child.Retire();
  return child;
}

// The controller's constructor has already made the view through AddChild. The layout is told here
// because the controller is complete by now.
void CView::Adopt(std::unique_ptr<CViewController> controller) {
  CView& child = controller->GetView();
  child.owned_controller_ = std::move(controller);
  NotifyChildAdded(child);
}

void CView::NotifyChildAdded(CView& child) {
  if (layout_ && !removed_) layout_->OnChildAdded(*this, child);
}

void CView::RemoveChild(CView& child) {
  if (child.parent_ != this) return;
  child.Invalidate();
  // The tree's reference is handed over, not dropped, because `child` is still used below.
  KeepRemovedView(Unlink(child));
  child.parent_ = nullptr;
  child.Retire();
  if (layout_) layout_->OnChildRemoved(*this, child);
}

void CView::Remove() {
  if (parent_) return parent_->RemoveChild(*this);
  Retire();
}

// Cuts a whole subtree off from weak pointers and listeners, though the objects may live on. The
// flag makes a second call harmless, such as the one from the destructor after RemoveChild.
void CView::Retire() {
  if (std::exchange(removed_, true)) return;
  RevokeWeakPtrs();
  if (controller_) controller_->RevokeWeakPtrs();
  for (const auto& listener : std::exchange(listeners_, {})) listener->Silence();
  content_ = {};
  subtree_cache_.reset();
  for (CView& child : Children()) child.Retire();
}

// Places `child` after `previous`, or first if that is null.
void CView::Link(RefPtr<CView> child, CView* previous) {
  // The slot that will own the child. Forward links own and backward links do not: to put N after
  // A in the list A, B, B's back link becomes N, N takes over B, and A's slot takes N.
  RefPtr<CView>& link = previous ? previous->next_sibling_ : first_child_;
  (link ? link->prev_sibling_ : last_child_) = child.get();
  child->prev_sibling_ = previous;
  child->next_sibling_ = std::move(link);
  link = std::move(child);
}

// Returns the owning reference, so ignoring the result may free the child. parent_ is left alone,
// which lets the moves below link the child again as it is.
RefPtr<CView> CView::Unlink(CView& child) {
  CView* previous = std::exchange(child.prev_sibling_, nullptr);
  (child.next_sibling_ ? child.next_sibling_->prev_sibling_ : last_child_) = previous;
  RefPtr<CView>& link = previous ? previous->next_sibling_ : first_child_;
  return std::exchange(link, std::exchange(child.next_sibling_, nullptr));
}

void CView::MoveChildToTop(CView& child) {
  if (child.parent_ != this || &child == last_child_) return;
  RefPtr<CView> unlinked = Unlink(child);
  Link(std::move(unlinked), last_child_);
  child.Invalidate();
}

void CView::MoveChildToBottom(CView& child) {
  if (child.parent_ != this || &child == GetFirstChild()) return;
  Link(Unlink(child), nullptr);
  child.Invalidate();
}

void CView::BringToFront() {
  if (parent_) parent_->MoveChildToTop(*this);
  // Listeners are told even if the view was on top already or has no parent.
  NotifyListeners(kBroughtToFront);
}

void CView::SendToBack() {
  if (parent_) parent_->MoveChildToBottom(*this);
}

void CView::ReorderChildren(std::span<CView* const> children) {
  // The last one named ends up on top, and those not named stay below in their order: A, B, C with
  // {C, A} becomes B, C, A.
  for (CView* child : children) MoveChildToTop(*child);
}

bool CView::IsDescendantOf(const CView& ancestor) const {
  // Starts at the parent, so a view does not count as its own descendant. GetInnerFocusChild needs
  // this for its chain to end.
  const CView* view = parent_;
  while (view && view != &ancestor) view = view->parent_;
  return view != nullptr;
}

CView* CView::GetControlledAncestor() const {
  CView* view = parent_;
  while (view && !view->controller_) view = view->parent_;
  return view;
}

// A view comes before its children, and earlier children before later ones, so of several views
// with the same id the first in that order is found.
CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView& child : Children()) {
    if (CView* found = child.FindById(id)) return found;
  }
  return nullptr;
}

}  // namespace velk::gui
