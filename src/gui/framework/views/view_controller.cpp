/*
 * Ties a controller to a newly added view and gives the pointer handlers their default, which
 * hands the event to the parent view. That view's method then picks the controller to tell, so an
 * event can rise step by step until an override keeps it or no parent is left.
 */
#include "gui/framework/views/view_controller.h"

#include "gui/framework/views/view.h"

namespace velk::gui {

// SetController runs before any derived constructor, so a virtual call from the view at this point
// reaches the handlers of this class.
CViewController::CViewController(CView& parent) : view_{parent.AddChild()} { view_.SetController(*this); }

void CViewController::OnPointerDown(const PointerEvent& event) { PassToParent(&CView::PointerDown, event); }
void CViewController::OnPointerUp(const PointerEvent& event) { PassToParent(&CView::PointerUp, event); }
void CViewController::OnPointerUpElsewhere(const PointerEvent& event) {
  PassToParent(&CView::PointerUpElsewhere, event);
}
void CViewController::OnClick(const PointerEvent& event) { PassToParent(&CView::Click, event); }
void CViewController::OnPointerButton3(const PointerEvent& event) { PassToParent(&CView::PointerButton3, event); }
void CViewController::OnPointerEnter(const PointerEvent& event) { PassToParent(&CView::PointerEnter, event); }
void CViewController::OnPointerLeave(const PointerEvent& event) { PassToParent(&CView::PointerLeave, event); }

void CViewController::PassToParent(void (CView::*operation)(const PointerEvent&), const PointerEvent& event) const {
  if (CView* parent = view_.GetParent()) (parent->*operation)(event);
}

bool CViewController::DerivesFrom(const ClassRecord& record) const {
  // Compares addresses along the chain of bases, starting with the object's own record. A
  // controller that set no record matches nothing.
  const ClassRecord* candidate = class_record_;
  while (candidate && candidate != &record) candidate = candidate->base;
  return candidate != nullptr;
}

}  // namespace velk::gui
