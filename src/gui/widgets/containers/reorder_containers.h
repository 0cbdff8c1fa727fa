// Containers whose children the user puts in a new order by dragging them.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/framework/gestures/scroll_bar.h"
#include "gui/widgets/base/navigation.h"
#include "gui/widgets/base/widget.h"
#include "gui/widgets/containers/reorder_layout.h"

namespace velk::gui {

// Rows that wrap. A drop re-orders the focus.
class CReorderContainer final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CReorderContainer", &CWidget::kClass};

  explicit CReorderContainer(CView& parent);

  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Along the focus order, without wrapping.
  bool HandleEvent(engine::ActionCode action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView& content_;
  RefPtr<CReorderLayout> layout_;
};

// A list that scrolls. A drop re-orders the children, the focus and the ids, and reports the ids to the owner in their
// new order.
class CScrollReorderContainer final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CScrollReorderContainer", &CWidget::kClass};

  explicit CScrollReorderContainer(CView& parent);

  // The content goes back to the start.
  void ResetScroll();
  // Of the children, in their order.
  std::vector<uint16_t> GetIds() const;

  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;
  // Little-endian 16-bit ids, one for each child in its present order: the owner's names for the rows shown.
  void SetUserData(Bytes value) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The arrow keys along the list; at either end the key is passed on as Up or Down.
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  bool Step(Direction direction);
  void TabForward();
  bool JumpTo(Edge edge);
  void Reveal(const CView& child, Edge edge, int offset);
  int GetSpacing() const;
  bool IsVertical() const { return style().layout.direction == ListDirection::kVertical; }
  bool Scrolls() const { return style().layout.direction != ListDirection::kUnset; }

  CScrollBar& scroll_bar_;
  CView& content_;
  RefPtr<CScrollReorderLayout> layout_;
};

}  // namespace velk::gui
