// How events find a view's controller, and how the focus finds a view.
#include <algorithm>

#include "gui/framework/views/view.h"

namespace velk::gui {

void CView::PointerDown(const PointerEvent& event) { Climb(&CViewController::OnPointerDown, event); }
void CView::PointerUp(const PointerEvent& event) { Climb(&CViewController::OnPointerUp, event); }
void CView::PointerUpElsewhere(const PointerEvent& event) { Climb(&CViewController::OnPointerUpElsewhere, event); }
void CView::PointerEnter(const PointerEvent& event) { Climb(&CViewController::OnPointerEnter, event); }
void CView::PointerLeave(const PointerEvent& event) { Climb(&CViewController::OnPointerLeave, event); }

// Stops at the nearest view with a controller, this one included. Whether the event goes further
// up is then up to that controller, whose default handler starts the climb again at the parent.
void CView::Climb(PointerHandler handler, const PointerEvent& event) {
  if (CView* receiver = controller_ ? this : GetControlledAncestor()) receiver->Tell(handler, event);
}

// Unlike the events above, these go to this view alone, with no search for a controller further
// up.
void CView::Click(const PointerEvent& event) { Tell(&CViewController::OnClick, event); }
void CView::PointerButton3(const PointerEvent& event) { Tell(&CViewController::OnPointerButton3, event); }
void CView::Drag(const PointerEvent& event) { Tell(&CViewController::OnDrag, event); }
void CView::FocusIn() { Tell(&CViewController::OnFocusIn); }
void CView::FocusOut() { Tell(&CViewController::OnFocusOut); }
void CView::Timer(uint32_t argument) { Tell(&CViewController::OnTimer, argument); }
void CView::Notify(NotifyCode code) { Tell(&CViewController::OnNotify, code); }

bool CView::HandleEvent(engine::ActionCode action) {
  // Retire leaves controller_ set, so a removed view has to be ruled out separately.
  return controller_ && !removed_ && controller_->HandleEvent(action);
}

void CView::PostNotify(NotifyCode code) {
  // The search begins at the parent: the view's own controller is passed over, and only the first
  // one found is told.
  if (CView* ancestor = GetControlledAncestor()) ancestor->Notify(code);
}

void CView::BroadcastNotify(NotifyCode code) {
  Notify(code);
  for (CView& child : Children()) child.BroadcastNotify(code);
}

CView* CView::HitTest(int screen_x, int screen_y, bool pointer_targets_only) {
  const bool inside = Contains(screen_x, screen_y);
  // A view that does not clip is searched even when the point lies outside it, because its
  // children may reach beyond its edges.
  if (!visible_ || out_of_reach_ || (clip_children_ && !inside)) return nullptr;
  for (CView* child = last_child_; child; child = child->prev_sibling_) {
    CView* hit = child->HitTest(screen_x, screen_y, pointer_targets_only);
    // A hit that does not accept the pointer is dropped and the next sibling below is tried. The
    // view the search started from is not filtered this way, so the outermost call can still
    // return one that does not accept the pointer.
    if (hit && (hit->accepts_pointer_ || !pointer_targets_only)) return hit;
  }
  return inside ? this : nullptr;
}

CViewListener& CView::AddListener(CView& owner, ViewChanges mask, std::function<void()> on_change) {
  return *listeners_.emplace_back(MakeRef<CViewListener>(owner, mask, std::move(on_change)));
}

void CView::RemoveListener(CViewListener& listener) {
  const auto found = std::ranges::find(listeners_, &listener, &RefPtr<CViewListener>::get);
  if (found == listeners_.end()) return;
  // The queue may hold its own reference to a pending listener, so erasing it from the list would
  // not stop the call.
  listener.Silence();
  listeners_.erase(found);
}

void CView::NotifyListeners(ViewChanges changes) {
  if (removed_) return;
  for (const auto& listener : listeners_) {
    // This only queues the listener. No callback runs inside the loop, so none can change
    // listeners_ under it.
    if (listener->Hears(changes)) listener->MarkPending();
  }
}

CView* CView::FindNextFocusable(CView* from) {
  return FindFocusable(from, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindPrevFocusable(CView* from) {
  return FindFocusable(from, &CView::GetPrevSibling, &CView::GetLastChild);
}

// Searches `from` and its siblings in the direction of `step`; `entry` gives the end at which a
// list of children is entered. A hidden view is skipped with everything below it, but a disabled
// one is still searched inside. The remembered focus child and the siblings after it come before
// the children taken from their end.
CView* CView::FindFocusable(CView* from, CView* (CView::*step)() const, CView* (CView::*entry)() const) {
  for (CView* view = from; view; view = (view->*step)()) {
    if (!view->visible_) continue;
    if (view->controller_ && view->focusable_ && view->enabled_) return view;
    if (CView* found = FindFocusable(view->GetInnerFocusChild(), step, entry)) return found;
    if (CView* found = FindFocusable((view->*entry)(), step, entry)) return found;
  }
  return nullptr;
}

// A chain of focus children that led anywhere but downward would never end.
CView* CView::GetInnerFocusChild() const {
  CView* child = focus_child_.get();
  return child && child->IsDescendantOf(*this) ? child : nullptr;
}

void CView::UpdateFocusMark() {
  if (!track_focus_) return;
  // The old mark is cleared even if the same view gets it back, so that view's controller may hear
  // OnMarkChanged twice.
  if (CView* old_mark = marked_view_.get()) old_mark->SetMarked(false);
  CView* mark = nullptr;
  // Follows the chain to its deepest link, which alone gets the mark. Without any link the mark is
  // simply taken away.
  for (CView* link = GetInnerFocusChild(); link; link = link->GetInnerFocusChild()) mark = link;
  marked_view_ = mark;
  if (mark) mark->SetMarked(true);
}

void CView::SetMarked(bool marked) {
  marked_ = marked;
  Tell(&CViewController::OnMarkChanged);
}

}  // namespace velk::gui
