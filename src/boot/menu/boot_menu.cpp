#include "boot/menu/boot_menu.h"

#include <span>

#include "boot/launch/launch.h"
#include "boot/options/boot_list.h"
#include "boot/startup.h"
#include "engine/access_level.h"
#include "engine/graphical_setup.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "resources/string_ids.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

constexpr Guid kBootMarkerVendor = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr VariableId kBbsPopupCalled{u"BbsPopupCalled", kBootMarkerVendor};
constexpr VariableId kLastBoot{u"LastBoot", kBootMarkerVendor};
constexpr uint32_t kPopupMarker = 0x55AA55AA;

uint16_t PopupTextId(OptionTable& options, const BootMenuEntry& entry) {
  const bool available = !BootListEntryDisabled(options, entry.index, DisabledTest::kInactive) &&
                         !BootListEntryDisabled(options, entry.index, DisabledTest::kNotInOrder) &&
                         GetBootListEntryName(options, entry.index);
  return available ? engine::FindOrAddString(engine::kEngineStrings, entry.name) : efi::kSelectionKeyOnlyId;
}

Result<uint16_t> ChooseFromPopup(Startup& startup) {
  std::vector<efi::SelectionEntry> items;
  for (const BootMenuEntry& entry : startup.boot_menu_entries)
    items.push_back({.string_id = PopupTextId(startup.boot_options, entry)});
  items.push_back({.string_id = strings::kEnterSetup});
  uint16_t choice = 0;
  TRY(engine::StartupServices().StartupSelectionPopup(engine::EngineHiiHandle(), strings::kSelectBootDevice,
                                                      strings::kBootMenuHelp, items.data(), items.size(), &choice));
  return choice;
}

void BootIfEnabled(Startup& startup, size_t index) {
  if (!BootListEntryDisabled(startup.boot_options, index))
    Ignore(BootListEntryByIndex(startup, index), "when the option does not start, the menu is shown again");
}

}  // namespace

Status BuildBootNowList(Startup& startup) {
  const bool from_start_up = engine::GetStartupPhase() == engine::STARTUP_PHASE_BOOT_MENU;
  std::vector<BootMenuEntry>& entries = startup.boot_menu_entries;
  entries.clear();
  engine::ConnectedGraphicalSetup().SignalSetupEnter();
  if (from_start_up && engine::GetAccessLevel() == engine::AccessLevel::kUser) return Status::kAccessDenied;
  TRY(PublishBootListCount(startup.boot_options));
  TRY(engine::BuildVariableCache());
  engine::SetScreenSize(engine::kMaxScreenRows, engine::kMaxScreenColumns);
  const size_t count = CountBootListEntries(startup.boot_options);
  for (uint32_t index = 0; index < count; ++index)
    entries.push_back({GetBootListEntryName(startup.boot_options, index).value_or(u""), index});
  return Status::kSuccess;
}

void BootSelectedThenAll(Startup& startup) {
  if (startup.enter_setup_request) return;
  BootIfEnabled(startup, startup.selected_boot_entry);
  for (size_t index = 0; index < CountBootListEntries(startup.boot_options); ++index) {
    if (index != startup.selected_boot_entry) BootIfEnabled(startup, index);
  }
}

void BootSelectedThenAll() { BootSelectedThenAll(ConnectedStartup()); }

void MarkBbsPopupThenBoot(Startup& startup) {
  LogFailure(u"Marking the boot menu as used",
             WriteVariable(kBbsPopupCalled, efi::kVolatileBootOnly, BytesOf(kPopupMarker)));
  BootSelectedThenAll(startup);
}

void ClearLastBoot() { LogFailure(u"Deleting LastBoot", DeleteVariable(kLastBoot)); }

Status RunBbsPopupMenu(Startup& startup) {
  textui::ClearScreenAndConsole();
  Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  const Result<uint16_t> choice = ChooseFromPopup(startup);
  if (choice.status() == Status::kAborted) engine::InvokeHook(engine::HOOK_RESUME_BOOT);
  const bool enters_setup = choice && *choice == startup.boot_menu_entries.size();
  if (enters_setup) startup.enter_setup_request = true;
  startup.selected_boot_entry = enters_setup ? 0 : choice.value_or(0);
  return startup.ResetBootFlow();
}

}  // namespace velk::boot
