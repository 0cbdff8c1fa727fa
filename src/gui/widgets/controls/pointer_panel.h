// The window of the board's on-screen keyboard: its picture in a frame by which the user drags it.
#pragma once

#include "gui/framework/input/keyboard_overlay.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CPointerPanel final : public CWidget, public KeyboardPanel {
 public:
  static constexpr ClassRecord kClass{u"CPointerPanel", &CWidget::kClass};

  explicit CPointerPanel(CView& parent);

  CView& GetPanelView() override { return GetView(); }
  bool BlocksPointer() const override { return held_; }
  void ShowWindow(const graphics::IntRect& window, Bytes colours) override;

  CView* GetContentView() override { return &picture_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent&) override {}
  void OnHoverOut(const PointerEvent&) override {}

 private:
  void KeepOnScreen();

  CView& picture_;
  bool held_ = false;
};

// For `ConnectKeyboardPanel`.
inline KeyboardPanel& CreatePointerPanel(CView& parent) { return parent.Add<CPointerPanel>(); }

}  // namespace velk::gui
