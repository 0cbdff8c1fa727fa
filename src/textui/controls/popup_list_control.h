// A scrolling pop-up list, of a question's options or of the entries of a selection pop-up.
#pragma once

#include <optional>
#include <vector>

#include "textui/controls/popup_control.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {

// An entry that the cursor can rest on.
bool IsOrdinary(const efi::SelectionEntry& entry);
// An entry that only its key reaches.
bool IsHidden(const efi::SelectionEntry& entry);

struct ListDescriptor {
  efi::HiiHandle strings = nullptr;
  efi::StringId title = 0;
  efi::StringId help = 0;
  std::vector<efi::SelectionEntry> items;  // The hidden ones come last.
};

// Reports a choice as CALLBACK_KIND_SELECT with the item's index, and Escape as a cancellation. It puts the screen
// back when it dies.
class PopupListControl final : public PopupControl {
 public:
  ~PopupListControl() override;

  // Question mode: lists the question's options.
  Status Initialize(const engine::ControlRecord& record) override;
  // Item mode. When the list is already up, it takes its old box off the working buffer.
  void SetItems(ListDescriptor descriptor);

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // Question mode: shows these texts in place of the options', in their order, in the same box.
  void ShowTexts(std::span<const efi::StringId> texts);

  std::span<const efi::SelectionEntry> items() const { return items_; }
  int selected() const { return selected_; }
  // The screen row of the selected item.
  int SelectedRow() const { return area_.row + selected_ - first_shown_ + 1; }
  void Select(int index);

 private:
  void Fill(efi::HiiHandle strings, std::vector<efi::SelectionEntry> items);
  void LoadTitle(efi::HiiHandle strings, efi::StringId id);
  void ComputeBoxSize();
  int window_rows() const { return area_.height - kFrameCells; }
  bool scrolls() const { return shown_count_ > window_rows(); }

  void ScrollToSelection();
  void DrawScrollBar() const;
  void DrawItem(int index) const;

  void Step(int direction);
  int WrappedSelection(int direction) const;
  bool IsPassedOver(int index) const;
  void FollowShortcut(const efi::KeyRecord& key);
  void Choose(int index) { Report({.kind = CALLBACK_KIND_SELECT, .index = static_cast<uint32_t>(index)}); }

  bool item_mode_ = false;
  efi::HiiHandle item_strings_ = nullptr;
  std::vector<efi::SelectionEntry> items_;
  int shown_count_ = 0;
  int selected_ = 0;
  int first_shown_ = 0;
  SavedTextScreen saved_screen_;
};

}  // namespace velk::textui
