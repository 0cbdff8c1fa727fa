// The base of everything that gives a view behaviour: labels, scroll bars, widgets.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ref_ptr.h"
#include "engine/action_code.h"
#include "graphics/raster/canvas.h"
#include "gui/framework/views/notifications.h"

namespace velk::gui {

// Names a controller class; its identity is its address. A class that wants to be recognised declares
// `static constexpr ClassRecord kClass{u"Name", &Base::kClass}` and hands it to `SetClassRecord` when it is
// constructed.
struct ClassRecord {
  std::u16string_view name;
  const ClassRecord* base = nullptr;
};

// A controller is made with `parent.Add<Class>(...)`, belongs to its view and dies just before that view's children. So
// the view is always there, and plain references to the views and controllers below it are good for its whole life.
// Anything else that is kept between two calls is kept as a `WeakPtr`.
class CViewController : public WeakReferable {
 public:
  CViewController(const CViewController&) = delete;
  CViewController& operator=(const CViewController&) = delete;
  virtual ~CViewController() = default;

  CView& GetView() const { return view_; }

  // The part of the view, in its coordinates, that `Paint` draws on. Only that much gets a backing bitmap, and `Paint`
  // is not called while it is empty: whoever overrides one overrides both. `CView::GetLocalBounds` is always a valid
  // answer.
  virtual graphics::IntRect GetPaintArea() const { return {}; }
  // Draws over the view's background and image, in the view's coordinates. Called after `CView::Redraw`.
  virtual void Paint(graphics::Canvas& /*canvas*/) {}

  // These pass the event to the parent view, but for `OnDrag`.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnPointerUpElsewhere(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnPointerButton3(const PointerEvent& event);
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);
  virtual void OnDrag(const PointerEvent& /*event*/) {}

  // Returns whether the action was used.
  virtual bool HandleEvent(engine::ActionCode /*action*/) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}
  virtual void OnMarkChanged() {}

  // Called whenever the value is set, even to what it was.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(uint32_t /*argument*/) {}
  virtual void OnNotify(NotifyCode /*code*/) {}

  const ClassRecord* GetClassRecord() const { return class_record_; }
  // True for exactly that class.
  bool IsKindOf(const ClassRecord& record) const { return class_record_ == &record; }
  // This object if it is a `Class` or derives from it, else null.
  template <typename Class>
  Class* As() {
    return DerivesFrom(Class::kClass) ? static_cast<Class*>(this) : nullptr;
  }

 protected:
  // Makes the view as the last child of `parent`. The view calls the controller from here on.
  explicit CViewController(CView& parent);

  void SetClassRecord(const ClassRecord& record) { class_record_ = &record; }

 private:
  friend class CView;

  bool DerivesFrom(const ClassRecord& record) const;
  void PassToParent(void (CView::*operation)(const PointerEvent&), const PointerEvent& event) const;

  CView& view_;
  const ClassRecord* class_record_ = nullptr;
};

}  // namespace velk::gui
