/*
 * Moves the focus through a page and slides whole pages in and out. Keys arrive in two ways:
 * `HandleEvent` takes actions and searches the focus order of the focus manager, while `OnNotify`
 * takes what the children pass up and, as `mode_` decides, moves the focus within the view or
 * leaves the key to the parent. A slide runs from `StartMoveAnimation` through the progress
 * callback to `OnAnimationFinished`, with `home_` as its resting place. The two derived containers
 * replace `OnNotify` altogether, so `mode_` has no say in what they do with a notification.
 */
#include "gui/widgets/containers/page_container.h"

#include "base/scope.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/timer_manager.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/widgets/containers/list_containers.h"

namespace velk::gui {
namespace {

using enum NavigationMode;

constexpr uint32_t kMoveMilliseconds = 400;
// Even steps: a slow screen shows few frames of a move, and an easing would put most of the way into one of them.
constexpr AnimationSettings kMove{.duration = kMoveMilliseconds, .easing = EaseLinear, .timed_from_first_tick = true};

// The fallback makes the arrow actions go round: when `kNext` finds nothing, `kFirst` is taken.
CView* FindEither(FocusSearch search, FocusSearch otherwise) {
  CView* found = GetFocusManager().Find(search);
  return found ? found : GetFocusManager().Find(otherwise);
}

// Null also stands for an action that is no movement, which `HandleEvent` then reports to the
// owner.
CView* FindTargetOfKey(engine::ActionCode action) {
  switch (action) {
    case engine::ACTION_LEFT:
    case engine::ACTION_UP:
      return FindEither(FocusSearch::kPrevious, FocusSearch::kLast);
    case engine::ACTION_RIGHT:
    case engine::ACTION_DOWN:
    case engine::ACTION_NEXT:
      return FindEither(FocusSearch::kNext, FocusSearch::kFirst);
    case engine::ACTION_HOME:
      return GetFocusManager().Find(FocusSearch::kFirstEnabled);
    case engine::ACTION_END:
      return GetFocusManager().Find(FocusSearch::kLastEnabled);
    default:
      return nullptr;
  }
}

}  // namespace

CPageContainer::CPageContainer(CView& parent) : CWidget{parent}, animation_{GetView(), this, kMove} {
  SetClassRecord(kClass);
}

void CPageContainer::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    if (entry.id == Attribute::kNavigationMode) mode_ = entry.As<NavigationMode>();
    if (entry.id == Attribute::kRefreshPeriod) refresh_timer_ = StartRefreshTimer(entry.As<uint8_t>());
    // The entry only has to be there; its value is not read.
    if (entry.id == Attribute::kClipChildren) GetView().SetClipChildren(true);
  }
}

Slot CPageContainer::StartRefreshTimer(int ticks) {
  return GetTimerManager().AddCallbackTimer(GetView(), ticks, [this] { OnRefreshTick(); });
}

bool CPageContainer::HandleEvent(engine::ActionCode action) {
  if (MoveInFocusOrder(action)) return true;
  KeyReply reply;
  Report(action, &reply);
  return reply.handled;
}

bool CPageContainer::MoveInFocusOrder(engine::ActionCode action) {
  // `OfferEnd` sends the same action to views inside the page, and it may come back here during
  // that walk. Calling it handled keeps a second walk from starting inside the first.
  if (action == engine::ACTION_END && offering_end_) return true;
  CView* target = FindTargetOfKey(action);
  GetFocusManager().SetFocus(target);
  if (target && action == engine::ACTION_END) OfferEnd(*target);
  // Home counts as handled even if nothing can take the focus, so unlike End it is never reported
  // to the owner.
  return target || action == engine::ACTION_HOME;
}

// Lets a list between the page and its last widget scroll to its end.
void CPageContainer::OfferEnd(const CView& last) {
  const ScopedValue offering{offering_end_, true};
  CView* view = last.GetParent();
  while (view && view != &GetView() && !view->HandleEvent(engine::ACTION_END)) view = view->GetParent();
}

void CPageContainer::OnNotify(NotifyCode code) {
  CView& host = GetView();
  if (mode_ == kTransparent) return host.PostNotify(code);
  switch (code) {
    case NOTIFY_KEY_UP:
      return OnVerticalKey(code, Direction::kBackward);
    case NOTIFY_KEY_DOWN:
      return OnVerticalKey(code, Direction::kForward);
    case NOTIFY_KEY_LEFT:
      return OnHorizontalKey(code, Direction::kBackward);
    case NOTIFY_KEY_RIGHT:
      return OnHorizontalKey(code, Direction::kForward);
    case NOTIFY_KEY_NEXT:
      return CyclesWithTab() || IsOnPageLayer() ? Ignore(MoveFocus(host, Direction::kForward, /*wrap=*/true),
                                                         "at the last row the focus stays where it is")
                                                : StepWithTab(host);
    case NOTIFY_FOCUS_IN:
      RecordFocusChain(host);
      if (!CyclesWithTab()) host.UpdateFocusMark();
      return;
    case NOTIFY_REPAINT:
      host.Redraw();
      return host.PostNotify(code);
    // Other codes end here. One that the parent has to see needs a case of its own, as
    // `NOTIFY_REPAINT` has.
    default:
      return;
  }
}

void CPageContainer::OnVerticalKey(NotifyCode code, Direction direction) {
  if (mode_ == kWrap || mode_ == kPassAtEnds) return OnHorizontalKey(code, direction);
  // Forward is tested against `kPassDown`, backward against `kPassUp`. In `kPassDown`, then, Down
  // goes to the parent, but Up matches nothing and is dropped.
  if (mode_ == kPassUpAndDown || mode_ == (direction == Direction::kForward ? kPassDown : kPassUp)) {
    GetView().PostNotify(code);
  }
}

void CPageContainer::OnHorizontalKey(NotifyCode code, Direction direction) {
  // With no focus child the key is dropped, not passed on. A key that moved the focus is used up.
  if (!GetView().GetFocusChild() || MoveFocus(GetView(), direction, Wraps())) return;
  if (!Wraps() && mode_ != kStopAtEnds) GetView().PostNotify(code);
}

// The second test takes in the values above `kTransparent`: an 8 acts as `kTabCycles` does, and so
// would a new mode added at the end of the enum.
bool CPageContainer::CyclesWithTab() const { return mode_ == kTabCycles || mode_ > kTransparent; }

bool CPageContainer::Wraps() const {
  if (CyclesWithTab()) return false;
  return (mode_ != kPassAtEnds && mode_ != kStopAtEnds) || IsOnPageLayer();
}

// Nothing above such a page takes a key that it passes on.
bool CPageContainer::IsOnPageLayer() const {
  return GetView().GetControlledAncestor() == &GetRootController().GetView();
}

// One move may interrupt the other, so each begins by undoing what the other does.
void CPageContainer::StartMoveAnimation(PageMove move) {
  CView& host = GetView();
  // Recorded once only. Taken again when one move interrupts another, it would be a point halfway,
  // and the page would come to rest there.
  if (!home_) home_ = {host.GetX(), host.GetY()};
  move_ = move;
  if (move == PageMove::kSlideOut) host.SetVisible(true);
  host.SetOutOfReach(move == PageMove::kSlideOut);
  refresh_hold_.emplace();
  StartAnimation(animation_);
  // The first position is set here so that the page does not wait for a tick at its old place.
  // Without a slot the move ends at once, which also gives up the refresh hold and puts the page
  // back in reach.
  animation_.HasSlot() ? OnAnimationProgress(0, 0) : FinishMoveAnimation();
}

void CPageContainer::FinishMoveAnimation() {
  // The hold doubles as the sign that a move is under way, so a call at rest does nothing, and
  // past this line `home_` is set.
  if (!refresh_hold_) return;
  animation_.Stop();
  OnAnimationFinished(0);
}

// The page that leaves and the one that comes keep a page's width apart, so that neither is drawn over the other.
void CPageContainer::OnAnimationProgress(int /*index*/, double progress) {
  CView& host = GetView();
  // With home at 0 and a width of 800, halfway through, the leaving page is at -400 and the coming
  // one at 400, still 800 apart.
  const int x = move_ == PageMove::kSlideOut ? Interpolate(home_->x, home_->x - host.GetWidth(), progress)
                                             : Interpolate(home_->x + host.GetWidth(), home_->x, progress);
  host.SetPosition(x, home_->y);
}

void CPageContainer::OnAnimationFinished(int /*index*/) {
  CView& host = GetView();
  // Hidden before it is put back, so that a page that has left does not show up at home again.
  if (move_ == PageMove::kSlideOut) host.SetVisible(false);
  host.SetPosition(home_->x, home_->y);
  host.SetOutOfReach(false);
  refresh_hold_.reset();
}

CVelkSetupPageContainer::CVelkSetupPageContainer(CView& parent) : CPageContainer{parent} { SetClassRecord(kClass); }

void CVelkSetupPageContainer::OnNotify(NotifyCode code) {
  // A strip that does not wrap posts Left itself when it can go no further. That arrives here and
  // returns to the strip, where `passing_left_on_` ends the round.
  if (code == NOTIFY_KEY_LEFT) TellTabStrip(engine::ACTION_LEFT);
  if (code == NOTIFY_KEY_RIGHT) TellTabStrip(engine::ACTION_RIGHT);
  if (code == NOTIFY_KEY_NEXT) GetView().PostNotify(code);
  if (code != NOTIFY_FOCUS_IN) return;
  // This comes first because `ReportFocusedItem` follows the chain of focus children.
  RecordFocusChain(GetView());
  GetView().UpdateFocusMark();
  ReportFocusedItem();
}

// Only the first direct child that is a horizontal list gets the key.
void CVelkSetupPageContainer::TellTabStrip(engine::ActionCode action) const {
  for (CView& child : GetView().Children()) {
    if (child.GetControllerAs<CHorizontalListContainer>())
      return Ignore(child.HandleEvent(action), "a key that the list does not take is dropped, as keys on a page are");
  }
}

// Only for the items of a page inside this one, and so not for the tabs.
void CVelkSetupPageContainer::ReportFocusedItem() {
  // Follows the focus children down to the innermost one. A link to a view that is not below its
  // holder ends the descent, so the loop cannot run in a circle.
  const CView* view = GetView().GetFocusChild();
  if (!view || !view->GetController() || !view->GetController()->IsKindOf(CPageContainer::kClass)) return;
  while (view->GetFocusChild() && view->GetFocusChild()->IsDescendantOf(*view)) view = view->GetFocusChild();
  if (const auto* widget = view->GetControllerAs<CWidget>()) Report(ITEM_EVENT_FOCUS, widget->GetActionId());
}

void CPopupPageContainer::ApplyAttributes(AttributeList attributes) {
  CPageContainer::ApplyAttributes(attributes);
  for (const AttributeEntry& entry : attributes) {
    // Kept in a slot of its own, since assigning to the base's would replace the timer just
    // started there.
    if (entry.id == Attribute::kRefreshPeriod) second_refresh_timer_ = StartRefreshTimer(entry.As<uint8_t>());
  }
}

// Nothing is posted to the parent, not even a repaint, and both ends wrap, so no key leads out of
// the dialog.
void CPopupPageContainer::OnNotify(NotifyCode code) {
  CView& host = GetView();
  if (code == NOTIFY_KEY_LEFT || code == NOTIFY_KEY_UP) {
    MoveFocus(host, Direction::kBackward, /*wrap=*/true);
  } else if (code == NOTIFY_KEY_RIGHT || code == NOTIFY_KEY_DOWN || code == NOTIFY_KEY_NEXT) {
    MoveFocus(host, Direction::kForward, /*wrap=*/true);
  } else if (code == NOTIFY_FOCUS_IN) {
    RecordFocusChain(host);
    host.UpdateFocusMark();
  }
}

}  // namespace velk::gui
