// An ordered list: the prompt, and one bracketed line for each entry in the stored order. Enter opens a list of the
// entries, in which plus and minus move the chosen entry; the order is stored when the list closes, by Enter or by
// Escape alike. The pointer can drag the chosen entry too.
#pragma once

#include <vector>

#include "textui/controls/popup_select_control.h"

namespace velk::textui {

class OrderedListControl final : public PopupSelectControl {
 public:
  Status Initialize(const engine::ControlRecord& record) override;
  // The larger of the prompt's rows and the number of entries.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // In their present order.
  std::span<const engine::QuestionOption> entries() const { return entries_; }

 private:
  void RefreshEntries();
  void ReadEntries();
  size_t StoredEntryCount() const;

  Status OpenOrderList();
  Status HandleOrderListAction(ActionRecord& action);
  Status HandleDrag(const engine::PointerEvent& point, engine::ActionCode code);
  // Moves the chosen entry by one and draws the list again.
  void MoveEntry(bool up);
  void ShowEntriesInList();
  void ApplyOrder();

  std::vector<engine::QuestionOption> entries_;
  // A press on the chosen entry of the open list drags it: each step of the pointer above or below moves it by one.
  bool dragging_ = false;
};

}  // namespace velk::textui
