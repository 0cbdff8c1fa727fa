#include "gui/frontend/dialogs/boot_menu.h"

#include "boot/launch/launch.h"
#include "boot/menu/boot_menu.h"
#include "boot/options/boot_list.h"
#include "boot/startup.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/dialogs/selection_dialog.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/screen_handover.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using engine::EngineText;

// Without a text, the list takes its place.
constexpr int kListY = kTextY;
constexpr int kListHeight = 300;
constexpr int kBandHeight = BandHeightBelow(kListY + kListHeight);

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kListRow, kCancelRow};
constexpr auto kLook = AttributeTable(Band(kBandHeight), Title(), Node(kList, ChoiceList(kListY, kListHeight)),
                                      SingleButton(kCancel, kBandHeight));

// The active entries that have a name, and the place of each in the boot list.
struct BootableEntries {
  std::vector<std::u16string> names;
  std::vector<uint16_t> indexes;
};

BootableEntries ListBootableEntries() {
  BootableEntries entries;
  boot::OptionTable& options = SetupRun::Current().startup.boot_options;
  for (size_t index = 0, count = boot::CountBootListEntries(options); index < count; ++index) {
    std::optional<std::u16string> name = boot::GetBootListEntryName(options, index);
    if (!name || boot::BootListEntryDisabled(options, index)) continue;
    entries.names.push_back(*std::move(name));
    entries.indexes.push_back(static_cast<uint16_t>(index));
  }
  return entries;
}

void ShowBootMenuPopup() {
  auto [names, indexes] = ListBootableEntries();
  names.push_back(EngineText(strings::kEnterSetup));
  SetupRun::Current().startup.selected_boot_entry = 0;
  ReturnToCurrentPage();
  const std::optional<size_t> row =
      RunDialog({EngineText(strings::kSelectBootDevice), EngineText(strings::kBootMenuHelp), std::move(names)});
  if (!row) return engine::InvokeHook(engine::HOOK_RESUME_BOOT);
  if (*row < indexes.size()) {
    SetupRun::Current().startup.selected_boot_entry = indexes[*row];
  } else {
    SetupRun::Current().startup.enter_setup_request = true;
  }
}

void BootFromMenu(uint16_t index) {
  CloseDialog();
  const ScreenHandover handover;
  Ignore(boot::BootListEntryByIndex(SetupRun::Current().startup, index),
         "when the option does not start, setup stays open on the menu");
}

ItemTree BuildBootMenuPage(BootableEntries entries) {
  const ItemTree tree = BuildItemTree(kLayout, kLook);
  SetLabel((*tree)[kTitle], strings::kBootMenu);
  (*tree)[kList].SetData<ListItem>(
      ListItem::Content{.entries = std::move(entries.names),
                        .on_choice = [indexes = std::move(entries.indexes)](size_t row) { BootFromMenu(indexes[row]); },
                        .on_escape = CloseDialog});
  SetButton((*tree)[kCancel], strings::kCancel, CloseDialog);
  return tree;
}

}  // namespace

Status RunGraphicalBootMenu() {
  if (boot::BuildBootNowList(SetupRun::Current().startup) == Status::kAccessDenied) return Status::kAccessDenied;
  ShowBootMenuPopup();
  const ScreenHandover handover;
  engine::InvokeHook(engine::HOOK_BOOT_MENU_CLOSED, boot::BootSelectedThenAll);
  return Status::kSuccess;
}

void ShowBootMenu() {
  BootableEntries entries = ListBootableEntries();
  if (!entries.names.empty()) return OpenDialog(BuildBootMenuPage(std::move(entries)));
  ShowMessageBoxById(strings::kBootMenu, strings::kNoBootableDevice);
}

}  // namespace velk::frontend
