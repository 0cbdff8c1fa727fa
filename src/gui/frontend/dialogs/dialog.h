// The two ways in which a dialog stands in front of the current page. Its tree is built anew for each showing.
#pragma once

#include <functional>
#include <string_view>

#include "gui/frontend/items/item_node.h"
#include "uefi/hii.h"

namespace velk::frontend {

// These give an item of a tree that has not been shown yet its data.
void SetLabel(SetupItemNode& node, std::u16string_view text);
void SetLabel(SetupItemNode& node, efi::StringId text);
void SetButton(SetupItemNode& node, efi::StringId text, std::function<void()> on_select);

// Shows `tree` in place of any dialog that was opened in this way, and returns at once. Esc closes it.
void OpenDialog(ItemTree tree, SetupItemNode* focus = nullptr);
// Drops that tree and returns to the current page.
void CloseDialog();

// A dialog whose caller waits for the answer. Each has its own end, so one can stand on top of another.
class ModalDialog {
 public:
  explicit ModalDialog(ItemTree tree);
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  SetupItemNode& operator[](NodeId id) const { return (*tree_)[id]; }

  // Returns after `End` or Esc, when the dialog or the page that was shown before is back.
  void Run();
  void End();

 private:
  ItemTree tree_;
  bool ended_ = false;
};

}  // namespace velk::frontend
