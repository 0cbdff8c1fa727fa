// One row of a tree: a header with a mark that expands or collapses it and an icon that activates it, and below the
// header the node's own rows, indented, which show only while it is expanded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gui/framework/text/text_label.h"
#include "gui/framework/views/layout.h"
#include "gui/widgets/base/navigation.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CVerticalListContainer;

// Stacks the visible children, header first, and measures what they take.
class CTreeLayout final : public CLayout {
 public:
  void SetIndent(int indent) { indent_ = indent; }
  void SetStart(int start) { start_ = start; }
  void SetRowSpacing(int spacing) { spacing_ = spacing; }
  // The header stands at the rows' indent unless it is given a place of its own.
  void SetHeader(CView& header, std::optional<int> x) {
    header_ = &header;
    header_x_ = x;
  }
  // From the top of the first visible child to the bottom of the last, and the start above and below; -1 until
  // arranged.
  int GetContentHeight() const { return content_height_; }

 private:
  void Arrange(CView& view) override;

  int indent_ = 0;
  int start_ = 0;
  int spacing_ = 0;
  const CView* header_ = nullptr;
  std::optional<int> header_x_;
  int content_height_ = -1;
};

class CTreeNodeContainer final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CTreeNodeContainer", &CWidget::kClass};
  // Of the header, the highlight and the mark at its left.
  static constexpr int kHeaderHeight = 23;
  static constexpr int kMarkWidth = 20;

  explicit CTreeNodeContainer(CView& parent);

  void Expand() { ShowRows(true); }
  void Collapse() { ShowRows(false); }
  bool IsExpanded() const { return expanded_; }
  bool IsExpandable() const { return expandable_; }
  // The widget's state hides the node, whatever its parent does.
  bool IsHiddenByState() const { return hidden_by_state_; }
  // The node's own rows, in the order in which they were added.
  std::span<CView* const> GetRows() const { return layout_->GetItems(); }
  const CTextLabel& GetHeader() const { return header_; }
  const CTreeLayout& GetLayout() const { return *layout_; }

  // The nearest containers around the node; null if none.
  CVerticalListContainer* FindEnclosingVerticalList() const;
  CTreeNodeContainer* FindEnclosingTreeNode() const;
  // The rows shown next above and below this one; null at either end of the tree.
  CView* FindRowAbove() const;
  CView* FindRowBelow() const;

  void Activate() override;
  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;
  // The header shows the value as text.
  void SetUserData(Bytes value) override;
  // A nested node in the normal state shows while its parent is expanded; any other state hides the node.
  void SetState(WidgetState state) override;
  graphics::IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerButton3(const PointerEvent& /*event*/) override {}
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  bool HandleEvent(engine::ActionCode action) override;
  void OnNotify(NotifyCode code) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ShowRows(bool shown);
  // The last row shown in `row` and its descendants.
  void Page(Direction direction);
  void ScrollIntoList();
  // At the left end of the header, or at its right end.
  void DrawImage(graphics::Canvas& canvas, uint16_t id, Edge edge) const;
  bool IsOnIcon(const PointerEvent& event) const;

  CView& content_;
  CTextLabel& header_;
  bool follows_rows_ = false;
  RefPtr<CTreeLayout> layout_;
  int last_content_height_ = -1;
  uint16_t collapsed_mark_ = 0;
  uint16_t expanded_mark_ = 0;
  uint16_t icon_ = 0;
  uint16_t hot_icon_ = 0;
  bool expandable_ = false;
  bool expanded_ = false;
  bool hidden_by_state_ = false;
  bool pointer_on_icon_ = false;
};

}  // namespace velk::gui
