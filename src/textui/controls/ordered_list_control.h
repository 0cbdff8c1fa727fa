// An ordered list: the prompt, and one bracketed line for each entry in the stored order. Enter opens a list of the
// entries, in which plus and minus move the chosen entry; the order is stored when the list closes, by Enter or by
// Escape alike.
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
  bool MoveEntry(bool up);
  void ShowEntriesInList();
  void ApplyOrder();

  std::vector<engine::QuestionOption> entries_;
};

}  // namespace velk::textui
