// A scrolling list of the options of an `OptionList`. It reports ACTION_SELECT with the index of the chosen row, and
// ACTION_ESCAPE.
#pragma once

#include <optional>
#include <vector>

#include "gui/framework/gestures/scroll_bar.h"
#include "gui/framework/views/list_layout.h"
#include "gui/widgets/controls/list_row.h"
#include "gui/widgets/controls/option_markup.h"

namespace velk::gui {

class CListBox final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CListBox", &CWidget::kClass};
  static constexpr size_t kMostVisibleRows = 10;

  explicit CListBox(CView& parent);

  std::span<CListRow* const> GetRows() const { return rows_; }
  size_t GetHighlightedIndex() const { return highlighted_; }
  // Null if the record has none at that index.
  const std::u16string* GetOption(size_t index) const;
  // The hidden third option, if the record has one.
  std::optional<StatusOption> GetStatusOption() const;

  // Highlights the option that the value holds, and scrolls to it at once.
  void ShowCurrent();
  // A hidden list, as a closed pop-up's, makes the rows of the options that it is given only when it is shown or used.
  void MakeRows();

  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;
  void SetValueRecord(ValueRecord record) override;
  void SetUserData(Bytes value) override;

  bool HandleEvent(engine::ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnClick(const PointerEvent&) override {}
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ApplyOwnAttribute(const AttributeEntry& entry);
  size_t CountShownOptions() const;
  void RemakeRows();
  void ResizeRows(size_t count);
  void FillRow(CListRow& row, std::u16string_view option) const;
  void FitToRows();
  size_t CountVisibleRows() const { return std::min(rows_.size(), kMostVisibleRows); }

  void MoveHighlight(size_t index);
  void LightHighlight(bool lit);
  ScrollRequest ScrollTo(size_t index, Edge edge) const;
  void GoTo(size_t index, Edge edge);
  void Navigate(engine::ActionCode action);
  void PageUp();
  void PageDown();
  void ChooseNeighbour(bool next);
  void Cancel();
  void OnRowActivated(size_t index);
  void ReportChoice(size_t index);

  CScrollBar& scroll_bar_;
  CView& content_;
  RefPtr<CListLayout> layout_;
  std::vector<CListRow*> rows_;
  // Of the rows' texts from their left edge; 0 keeps the rows' own.
  int text_indent_ = 0;
  // Where these are 0, the rows take the list's own colours.
  PerLook<graphics::Colour> row_text_;
  PerLook<graphics::Colour> row_background_;
  size_t current_ = 0;
  // Below the number of rows, or 0.
  size_t highlighted_ = 0;
  bool highlight_lit_ = false;
  // The rows do not show the options of the record yet.
  bool rows_outdated_ = false;
  bool fit_rows_ = true;
  // Each row keeps to one line.
  bool shortens_rows_ = false;
  bool close_on_outside_release_ = false;
  bool keeps_choice_shown_ = false;
};

}  // namespace velk::gui
