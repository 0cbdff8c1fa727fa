#include "gui/frontend/dialogs/change_log.h"

#include "engine/hii_strings.h"
#include "engine/variables/save.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/changed_settings.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/dialogs/event_log.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/run/navigation.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using Lines = std::vector<std::u16string>;

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow, kListRow, kOkRow, kCancelRow};
constexpr auto kLook =
    AttributeTable(Band(350), Node(kTitle, Paragraph(225, 246, 600, theme::kTitleSize)),
                   Node(kText, Paragraph(225, 279, 600, theme::kValueSize, theme::kMuted)),
                   Node(kList, List(222, 309, 568, 210)), Node(kOk, Button(520, 534)), Node(kCancel, Button(660, 534)));

engine::VariableImages values_at_entry;

ItemTree BuildLogPage(efi::StringId title, efi::StringId text, Lines lines) {
  const ItemTree tree = BuildItemTree(kLayout, kLook);
  if (lines.empty()) lines.push_back(engine::EngineText(strings::kNoChanges));
  SetLabel((*tree)[kTitle], title);
  SetLabel((*tree)[kText], text);
  (*tree)[kList].SetData<ListItem>(ListItem::Content{.entries = std::move(lines), .on_escape = CloseDialog});
  SetButton((*tree)[kCancel], strings::kCancel, CloseDialog);
  return tree;
}

void SaveAndExitFromLog(const Lines& changes) {
  CloseDialog();
  if (!SaveAndLeaveSetup()) return;
  if (!changes.empty()) Ignore(StoreEventLog(changes));
  engine::SetResetNeeded(true);
}

}  // namespace

// Passwords are never logged, so no copy of them is kept.
void KeepValuesAtSetupEntry() {
  if (values_at_entry.exists()) return;
  for (uint32_t index = 0; index < engine::VariableCache().count(); ++index) {
    if (index != engine::kPasswordVariable && index != engine::kDriveSecurityVariable)
      values_at_entry.Entry(index) = engine::CopyCachedVariable(index);
  }
}

void ShowSaveChangesPage() {
  FinishTyping();
  const Lines changes = BuildChangeLog(values_at_entry);
  const ItemTree tree = BuildLogPage(strings::kSaveAndResetTitle, strings::kSaveAndResetQuestion, changes);
  SetButton((*tree)[kOk], strings::kOk, [changes] { SaveAndExitFromLog(changes); });
  OpenDialog(tree, &(*tree)[kOk]);
}

void ShowLastModifiedPage() {
  const ItemTree tree = BuildLogPage(strings::kLastModifiedTitle, strings::kLastModifiedText, ReadEventLog());
  tree->RemoveChildItem((*tree)[kOk]);
  OpenDialog(tree);
}

}  // namespace velk::frontend
