// A menu that waits hidden at the right of its place until the pointer touches that place's top right corner; then it
// slides in, and slides out again when the pointer leaves it to the left.
#pragma once

#include <optional>

#include "gui/framework/loop/animation.h"
#include "gui/framework/views/list_layout.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CPopupMenuContainer final : public CWidget, private CAnimationListener {
 public:
  static constexpr ClassRecord kClass{u"CPopupMenuContainer", &CWidget::kClass};
  // The square at the top right of the place that opens the menu.
  static constexpr int kCornerSize = 20;
  static constexpr uint32_t kSlideMilliseconds = 700;

  explicit CPopupMenuContainer(CView& parent);

  bool IsOpen() const { return open_; }
  bool IsSliding() const { return sliding_; }

  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  // Up and Down, without wrapping.
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnAnimationProgress(int index, double progress) override;
  void OnAnimationFinished(int index) override;

  void Slide(int from_x, int to_x);
  // The items take the focus only while the menu is open.
  void RegisterItems(bool enabled);

  CView& content_;
  RefPtr<CListLayout> layout_;
  CAnimation slide_;
  struct Position {
    int x;
    int y;
  };

  // Where the menu stood when it was first opened.
  std::optional<Position> home_;
  int from_x_ = 0;
  int to_x_ = 0;
  bool opening_ = false;
  bool sliding_ = false;
  bool open_ = false;
};

}  // namespace velk::gui
