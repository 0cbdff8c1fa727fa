#include "gui/framework/input/pointer_dispatcher.h"

#include <cstdlib>
#include <utility>

#include "gui/framework/input/focus_manager.h"

namespace velk::gui {
namespace {

constexpr int kClickTolerance = 20;

// Without a view the coordinates are the screen's.
PointerEvent EventAt(const CView* view, PointerPosition pointer, CView* hit) {
  return {pointer.x - (view ? view->GetAbsX() : 0), pointer.y - (view ? view->GetAbsY() : 0), hit, pointer.x,
          pointer.y};
}

bool IsNear(PointerPosition a, PointerPosition b) {
  return std::abs(a.x - b.x) <= kClickTolerance && std::abs(a.y - b.y) <= kClickTolerance;
}

}  // namespace

void CPointerDispatcher::OnMove(PointerPosition pointer) {
  press_.reset();
  CView* hit = HitTest(pointer);
  if (CView* captured = captured_.get()) {
    HoverOver(nullptr, pointer);
    captured->Drag(EventAt(captured, pointer, hit));
  } else {
    HoverOver(hit, pointer);
  }
}

void CPointerDispatcher::FollowHover(PointerPosition pointer) {
  if (captured_ || !root_) return;
  if (CView* hit = HitTest(pointer); hit != hovered_.get()) HoverOver(hit, pointer);
}

void CPointerDispatcher::HoverOver(CView* hit, PointerPosition pointer) {
  if (hovered_ && hovered_ != hit) {
    CView* left = std::exchange(hovered_, nullptr).get();
    left->PointerLeave(EventAt(left, pointer, hit));
  }
  if (!hit) return;
  hovered_ = hit;
  hit->PointerEnter(EventAt(hit, pointer, hit));
}

void CPointerDispatcher::OnLeftDown(PointerPosition pointer) {
  CView* hit = HitTest(pointer);
  if (!hit) return;
  captured_ = hit;
  press_ = pointer;
  hit->PointerDown(EventAt(hit, pointer, hit));
}

void CPointerDispatcher::OnLeftUp(PointerPosition pointer) {
  const std::optional<PointerPosition> press = std::exchange(press_, std::nullopt);
  Release(pointer, press && IsNear(*press, pointer));
}

void CPointerDispatcher::OnRightButton(PointerPosition pointer) {
  if (CView* hit = HitTest(pointer)) captured_ = hit;
}

void CPointerDispatcher::OnThirdButton(PointerPosition pointer) {
  if (CView* hit = HitTest(pointer)) hit->PointerButton3(EventAt(hit, pointer, hit));
}

CView* CPointerDispatcher::HitTest(PointerPosition pointer) const {
  return root_ ? root_->HitTest(pointer.x, pointer.y, true) : nullptr;
}

// Each handler may remove any of these views, which then hear nothing more.
void CPointerDispatcher::Release(PointerPosition pointer, bool clicks) {
  CView* pressed = std::exchange(captured_, nullptr).get();
  if (!pressed) return;
  CView* hit = HitTest(pointer);
  CView* focused = GetFocusManager().Find(FocusSearch::kFocused);
  const bool focus_is_elsewhere = focused && focused != pressed;
  if (focus_is_elsewhere) focused->PointerUpElsewhere(EventAt(hit, pointer, hit));
  pressed->PointerUp(EventAt(pressed, pointer, hit));
  if (!clicks) return;
  if (focus_is_elsewhere) GetFocusManager().SetFocus(pressed);
  pressed->Click(EventAt(pressed, pointer, hit));
}

}  // namespace velk::gui
