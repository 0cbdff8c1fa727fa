// One area of a text-mode setup page. It owns the controls shown in it, lays them out one below the other, keeps one of
// them selected, and scrolls a window of them when they do not all fit; the control area also shows a scroll bar.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "textui/controls/memo_control.h"
#include "textui/setup/screen_layout.h"
#include "textui/setup/setup_state.h"

namespace velk::textui {

// What a frame connects a control of a record to.
enum class FrameCallback : uint8_t;

class Frame final : public UiObject {
 public:
  // Page 0 is the root page: its frames neither blank their rows nor show a scroll bar. The frame's controls ask
  // `page` about the page that shows them.
  Frame(SetupState& state, const FrameLayoutRow& layout, uint16_t page_index, const PageQueries* page = nullptr);

  // Makes the control of the record's type. kUnsupported, and nothing is added, for a type without a control class;
  // a control that cannot be initialised is not kept either.
  Status AddControl(const engine::ControlRecord& record);
  // A control that the frame's set-up made itself, placed like those of records.
  void AddMadeControl(std::unique_ptr<Control> control);
  // The menu bar of the page, which reports a switch to another top-level page.
  Status CreateMenuBar(uint16_t page_index);
  // The one memo of a title, help, legend or bottom line area, which covers the area.
  Status CreateMemo(efi::HiiHandle strings, efi::StringId text, Alignment alignment);

  // kUnsupported for an area that is hidden or empty.
  Status DrawObject() override;
  // The selected control gets a key first; timer ticks go to every control.
  Status HandleObjectAction(ActionRecord& action) override;

  // Does not scroll. False when the control refuses the focus.
  bool SelectControl(size_t index);
  // Also moves the window to start at the control when it lies outside.
  bool SelectAndShow(size_t index);
  // Selects the first control that takes the focus, and then shows the window from the top.
  bool SelectFirstFocusable();
  // Moves by one shown control, wrapping at either end. kUnsupported when nothing is shown.
  Status MoveSelection(bool up);
  void PageUp();
  void PageDown();

  const FrameLayoutRow& layout() const { return layout_; }
  uint16_t page_index() const { return page_index_; }
  size_t count() const { return controls_.size(); }
  Control& control(size_t index) const { return *controls_[index]; }
  Control* selected_control() const { return selected_ ? controls_[*selected_].get() : nullptr; }
  // The memo of an area that shows one text; null for the control area.
  MemoControl* memo() const { return memo_; }
  std::optional<size_t> selected() const { return selected_; }
  size_t first_visible() const { return first_visible_; }
  size_t last_visible() const { return last_visible_; }
  bool shows_scroll_bar() const { return scroll_bar_; }
  // Records of no type that were offered and skipped.
  uint32_t skipped() const { return skipped_; }

 private:
  struct ScrollBar;

  FrameMetrics Metrics() const;
  int ControlWidth() const;
  bool HasBlankLine() const { return page_index_ != engine::kRootPage; }
  bool IsShown(size_t index) const;
  int HeightOf(size_t index) const { return controls_[index]->area().height; }
  int ShownHeight(size_t begin, size_t end) const;
  size_t LastShown() const;
  ScrollBar PlaceThumb(int total) const;

  void InstallCallback(Control& control, FrameCallback callback);
  void Deselect();
  void LastFromFirst();
  void FirstFromLast();
  bool SelectFirstIn(size_t from, size_t to);
  bool SelectLastIn(size_t from, size_t to);
  Status MoveUp();
  Status MoveDown();
  void EndMove();
  void ScrollToEnd(bool to_top);
  Status HandleKey(ActionRecord& action);
  Status HandleTicks(ActionRecord& action);

  bool PrepareSelection();
  void MeasureControls();
  void PlaceControls();
  void DrawBlankRows() const;
  void DrawScrollBar();

  SetupState& state_;
  FrameLayoutRow layout_;
  uint16_t page_index_;
  const PageQueries* page_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::optional<size_t> selected_;
  size_t first_visible_ = 0;
  size_t last_visible_ = 0;
  bool scroll_bar_ = false;
  uint32_t skipped_ = 0;
  MemoControl* memo_ = nullptr;
};

// What a submenu reports: the page that it leads to becomes the current one, which selects the question that the
// submenu names. A page that is not there is not gone to.
void OnRefControlSelected(SetupState& state, const engine::ControlRecord& control, const ControlCallbackRecord* record);

// What the menu bar reports: that top-level page becomes the current one, and the way back starts again.
void OnMenuBarPageSelected(SetupState& state, const ControlCallbackRecord* record);

// What the value-carrying controls report: the new value goes into the variable cache.
void OnControlValueChanged(const Control& control, const ControlCallbackRecord* record);

}  // namespace velk::textui
