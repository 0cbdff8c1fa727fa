// One option of a list.
#pragma once

#include <functional>

#include "gui/widgets/text/text_item.h"

namespace velk::gui {

// It only shows the highlight: the list keeps the focus.
class CListRow : public CTextItem {
 public:
  static constexpr ClassRecord kClass{u"CListRow", &CTextItem::kClass};

  // As wide as `parent`.
  CListRow(CView& parent, std::function<void()> on_select);

  void SetHighlighted(bool highlighted);
  // Chosen without the focus: the focused background under the normal text.
  void SetChosen(bool chosen);

  void RefreshStateLook() override;

  void ApplyAttributes(AttributeList attributes) override;
  void Activate() override { on_select_(); }
  void OnClick(const PointerEvent&) override { Activate(); }
  void OnFocusIn() override { SetHighlighted(true); }

 private:
  std::function<void()> on_select_;
  bool chosen_ = false;
};

// A row that stands alone, takes the focus and reports to an owner of its own.
class CSelectableListRow final : public CListRow {
 public:
  static constexpr ClassRecord kClass{u"CSelectableListRow", &CListRow::kClass};

  explicit CSelectableListRow(CView& parent);

  bool HandleEvent(engine::ActionCode action) override;
  void OnFocusIn() override { FocusInAndRefresh(); }

 private:
  void OnActivate();
};

}  // namespace velk::gui
