#include "gui/frontend/dialogs/change_log.h"

#include "engine/hii_strings.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/changed_settings.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/dialogs/event_log.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using Lines = std::vector<std::u16string>;

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow, kListRow, kOkRow, kCancelRow};
constexpr auto kLook = AttributeTable(Band(), Texts(), Node(kList, List()), Buttons());

struct SettingsImages {
  engine::VariableImages at_entry;
  // What leaving without saving goes back to.
  engine::VariableImages at_last_save;
};

SettingsImages& Images() { return SetupRun::Current().Get<SettingsImages>(); }

// Passwords are never logged, so no copy of them is kept. The cache may hold only the start of the language's code
// until another language is chosen, so the code is taken whole.
void CopySettings(engine::VariableImages& copy) {
  copy.Clear();
  for (uint32_t index = 0; index < engine::VariableCache().count(); ++index) {
    if (index != engine::kPasswordVariable && index != engine::kDriveSecurityVariable)
      copy.Entry(index) = engine::CopyCachedVariable(index);
  }
  const std::string& language = engine::SetupLanguage();
  if (auto code = Buffer::CopyOf(BytesAt(language.c_str(), language.size() + 1)))
    copy.Entry(engine::kLanguageVariable) = *std::move(code);
}

Lines ChangesSince(engine::VariableImages& before) {
  Lines lines = BuildChangeLog(before);
  lines.append_range(BuildUnloggedChanges(before));
  return lines;
}

// The placeholder of an empty list is a text, not a row to choose.
ItemTree BuildLogPage(efi::StringId title, efi::StringId text, Lines lines) {
  const ItemTree tree = BuildItemTree(kLayout, kLook);
  const bool empty = lines.empty();
  if (empty) lines.push_back(engine::EngineText(strings::kNoChanges));
  SetLabel((*tree)[kTitle], title);
  SetLabel((*tree)[kText], text);
  (*tree)[kList].SetData<ListItem>(
      ListItem::Content{.entries = std::move(lines), .on_escape = CloseDialog, .takes_focus = !empty});
  SetButton((*tree)[kCancel], strings::kCancel, CloseDialog);
  return tree;
}

void SaveAndExitFromLog(const Lines& changes) {
  CloseDialog();
  if (SaveAndLeaveSetup(changes)) engine::SetResetNeeded(true);
}

}  // namespace

void KeepValuesAtSetupEntry() {
  if (!Images().at_entry.exists()) CopySettings(Images().at_entry);
  KeepSavedValues();
}

void KeepSavedValues() { CopySettings(Images().at_last_save); }

// The list shows more than the log keeps: what the log leaves out is saved all the same.
void ShowSaveChangesPage() {
  FinishTyping();
  const Lines changes = BuildChangeLog(Images().at_entry);
  Lines shown = changes;
  shown.append_range(BuildUnloggedChanges(Images().at_entry));
  const ItemTree tree = BuildLogPage(strings::kSaveAndResetTitle, strings::kSaveAndResetQuestion, std::move(shown));
  SetButton((*tree)[kOk], strings::kOk, [changes] { SaveAndExitFromLog(changes); });
  OpenDialog(tree, &(*tree)[kOk]);
}

void ShowLastModifiedPage() {
  const ItemTree tree = BuildLogPage(strings::kLastModifiedTitle, strings::kLastModifiedText, ReadEventLog());
  tree->RemoveChildItem((*tree)[kOk]);
  OpenDialog(tree, &(*tree)[kCancel]);
}

void AskWithDroppedChanges(const ConfirmMessage& message, ConfirmAction action) {
  FinishTyping();
  Lines dropped = ChangesSince(Images().at_last_save);
  if (dropped.empty()) return Ask(message, action);
  const ItemTree tree = BuildLogPage(message.title, message.message, std::move(dropped));
  SetButton((*tree)[kOk], strings::kOk, CloseAndRun(action.on_ok));
  SetButton((*tree)[kCancel], strings::kCancel, CloseAndRun(action.on_cancel));
  OpenDialog(tree, &(*tree)[kOk]);
}

}  // namespace velk::frontend
