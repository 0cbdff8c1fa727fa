// One page of the engine as an item tree: a scrolling list of rows, under a way back if it is a sub-page.
#pragma once

#include "gui/frontend/forms/control_items.h"

namespace velk::frontend {

class FormPage final : public SetupItemData {
 public:
  // Appends the page, still without rows, to the content area.
  static FormPage& Build(SetupItemNode& content, uint16_t page_index);

  explicit FormPage(uint16_t page_index) : page_index_(page_index) {}

  uint16_t page_index() const { return page_index_; }

  // Takes the controls from the engine anew. The rows are kept unless the page now has other ones; then the focus stays
  // with its control, if it was on this page. Returns whether the rows were made anew, which has asked each item of the
  // page for its value, options and state.
  bool RefreshPageItems();
  // Focuses the control that had the focus last if `remembered` and it is still there; else the first one.
  void Focus(bool remembered);
  // Which control has the focus, and giving the focus to the same one in another build of the page.
  std::optional<ShownControl> FocusedControl() const;
  void FocusControl(const ShownControl& control);
  void ShowHelpOfFocusedRow() const;

  // Tells whether a control was read again.
  bool Tick();

  // A page that is not the current one stays hidden whatever is refreshed.
  gui::WidgetState GetItemState() override { return shown_ ? gui::WidgetState::kNormal : gui::WidgetState::kHidden; }
  void SetShown(bool shown);

 private:
  SetupItemNode& Form() const;
  std::vector<ControlRow*> Rows() const;
  ControlRow* FocusedRow() const;
  void RebuildRows(std::vector<ShownControl> controls);

  uint16_t page_index_;
  bool shown_ = false;
};

// The form that only links the main forms together, and is never shown.
bool IsRootForm(const engine::PageRecord& page);
// Null for a top-level page.
const engine::PageRecord* ParentFormOf(const engine::PageRecord& page);

// The titles of the page's ancestors and its own, joined by backslashes.
std::u16string GetPageTitle(uint16_t page_index);

// The page's ancestor at the top level, or the page itself.
uint16_t TopLevelPageOf(uint16_t page_index);

}  // namespace velk::frontend
