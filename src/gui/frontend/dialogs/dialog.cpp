#include "gui/frontend/dialogs/dialog.h"

#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"

namespace velk::frontend {
namespace {

struct Dialogs {
  ItemTree open;
  ItemTree innermost_modal;
};

Dialogs& State() { return SetupRun::Current().Get<Dialogs>(); }

// A hot key may put another page in its place. What was typed into the dialog must not outlast that.
class OpenDialogRoot final : public DialogItem {
 public:
  OpenDialogRoot() : DialogItem{CloseDialog} {}

  void OnKey(engine::ActionCode action, gui::KeyReply& reply) override {
    DialogItem::OnKey(action, reply);
    if (State().open == &node() && ShownPage() != &node()) State().open = nullptr;
  }
};

// What is on the screen now is brought back at the end of the scope.
class [[nodiscard]] ReturnToShownPage {
 public:
  ~ReturnToShownPage() {
    if (!page_ || page_ == &CurrentPage()) {
      ReturnToCurrentPage();
    } else {
      ShowItemPage(*page_);
      gui::GetFocusManager().SetFocus(focus_.get());
    }
  }

 private:
  WeakPtr<SetupItemNode> page_ = ShownPage();
  WeakPtr<gui::CView> focus_ = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
};

}  // namespace

void SetLabel(SetupItemNode& node, std::u16string_view text) { node.SetData<TextItem>().SetText(text); }

void SetLabel(SetupItemNode& node, efi::StringId text) { node.SetData<TextItem>(text); }

void SetButton(SetupItemNode& node, efi::StringId text, std::function<void()> on_select) {
  node.SetData<TextItem>(text, std::move(on_select));
}

void OpenDialog(ItemTree tree, SetupItemNode* focus) {
  tree->SetData<OpenDialogRoot>();
  ShowItemPage(*tree, focus);
  State().open = std::move(tree);
}

void CloseDialog() {
  const ItemTree closed = std::exchange(State().open, nullptr);
  State().innermost_modal ? ShowItemPage(*State().innermost_modal) : ReturnToCurrentPage();
}

ModalDialog::ModalDialog(ItemTree tree) : tree_(std::move(tree)) {
  tree_->SetData<DialogItem>([this] { End(); });
}

// The nested loops share one stop flag, so a dialog on top of this one stops this one's loop too.
void ModalDialog::Run() {
  const ReturnToShownPage afterwards;
  const auto modal = MarkModalDialogUp();
  const ScopedValue innermost{State().innermost_modal, tree_};
  ShowItemPage(*tree_);
  while (!ended_) gui::GetGuiContext().RunNestedLoop();
}

void ModalDialog::End() {
  ended_ = true;
  gui::GetGuiContext().StopNestedLoop();
}

}  // namespace velk::frontend
