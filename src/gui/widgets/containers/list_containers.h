// The lists of widgets that scroll inside their frame: by dragging, and so that the focused child stays in view.
#pragma once

#include "gui/framework/gestures/scroll_bar.h"
#include "gui/widgets/base/navigation.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

class ListContainer : public CWidget {
 public:
  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  ListContainer(CView& parent, Orientation orientation, Axes drag_axes);

  CView& content() const { return content_; }
  // To bring `child` to that edge, with the list's spacing between them.
  ScrollRequest RequestFor(const CView& child, Edge edge) const;
  // Scrolls if the child is in this list and reaches past that edge.
  void Reveal(const CView& child, Edge edge);

 private:
  Orientation orientation_;
  CScrollBar& scroll_bar_;
  CView& content_;
  RefPtr<CListLayout> layout_;
};

// A tab strip or a bar of buttons.
class CHorizontalListContainer final : public ListContainer {
 public:
  static constexpr ClassRecord kClass{u"CHorizontalListContainer", &CWidget::kClass};

  explicit CHorizontalListContainer(CView& parent);

  void ApplyAttributes(AttributeList attributes) override;
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;

 private:
  bool Step(Direction direction);
  void PassLeftOn();
  bool JumpTo(Edge edge);

  bool activate_on_move_ = false;
  bool no_wrap_ = false;
  bool passing_left_on_ = false;
};

// The rows of a page.
class CVerticalListContainer final : public ListContainer {
 public:
  static constexpr ClassRecord kClass{u"CVerticalListContainer", &CWidget::kClass};

  explicit CVerticalListContainer(CView& parent);

  // ACTION_RELOAD scrolls to the end, and only has the last widget refresh its look.
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;

 private:
  void Step(Direction direction);
  const CView& RowAround(const CView& widget) const;
  CView* ScrollToEnd(Edge edge);
  void Reload();
  void Page(Direction direction);
  bool ScrollByPage(Direction direction);
  int PageUpDistance() const;
  int PageDownDistance() const;
  CView* FarthestShownFocusable(Direction direction) const;
  void ScrollFocusedViewIn();
};

}  // namespace velk::gui
