// A viewport whose one content view is dragged and flung with the pointer. A vertical one shows a thumb.
#pragma once

#include "gui/framework/gestures/kinetic_scroller.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

class CScrollBar final : public CViewController {
 public:
  CScrollBar(CView& parent, Axes axes);

  // `content` is a child of the viewport. It can be scrolled as far as it overhangs, whatever size either takes later.
  void SetContent(CView& content);
  void UpdateRange();

  // The thumb; empty if there is none.
  graphics::IntRect GetPaintArea() const override;
  void Paint(graphics::Canvas& canvas) override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateRange(); }
  void OnHeightChanged() override { UpdateRange(); }
  // Passes on what the content's widgets tell the list around the viewport.
  void OnNotify(NotifyCode code) override;

 private:
  CKineticScroller scroller_;
  WeakPtr<CView> content_;
  bool is_vertical_;
};

}  // namespace velk::gui
