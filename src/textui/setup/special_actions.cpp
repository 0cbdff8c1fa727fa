#include "textui/setup/special_actions.h"

#include <optional>

#include "engine/browser/callbacks.h"
#include "engine/browser/driver_health.h"
#include "engine/forms/current_tables.h"
#include "engine/message_table.h"
#include "engine/pages/condition_targets.h"
#include "engine/passwords/drive_page.h"
#include "engine/settings/save.h"
#include "engine/special_action_table.h"
#include "engine/startup_flow.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "platform/debug.h"
#include "textui/boxes/message_boxes.h"
#include "textui/screen/text_screen.h"
#include "textui/setup/screen_layout.h"

namespace velk::textui {
namespace {

using engine::SpecialActionEntry;
using engine::SpecialActionKind;

// The variable list of a board that has a drive-security page holds more variables than this.
constexpr uint32_t kVariablesWithoutDrivePage = engine::kDriveSecurityVariable + 1;

// With a reset pending, a wish to boot or start asks to save and leave instead.
bool SaveAndExitInstead(SetupState& state) {
  if (!engine::ResetNeeded()) return false;
  state.exit_result = engine::SaveChangesAndExit() ? 1 : 0;
  return true;
}

// What a boot or start leaves of the console is cleared first, and the page's layout is chosen again after.
class [[nodiscard]] ConsoleHandover {
 public:
  ConsoleHandover() { ClearConsole(); }
  ~ConsoleHandover() { LogFailure(u"Choosing the text layout again", SetScreenLayout()); }
  ConsoleHandover(const ConsoleHandover&) = delete;
  ConsoleHandover& operator=(const ConsoleHandover&) = delete;
};

void BootListEntry(uint16_t index, SetupState& state) {
  if (SaveAndExitInstead(state) || engine::ConnectedStartupFlow().StayInSetup()) return;
  const ConsoleHandover handover;
  Ignore(engine::ConnectedStartupFlow().BootListEntry(index), "a boot that comes back leaves setup on its page");
}

// A page of the legacy group repeats its one control for each of the group's devices.
void ShowLegacyGroup(uint16_t position) {
  const std::optional<size_t> devices = engine::ConnectedStartupFlow().SelectLegacyGroup(position);
  if (devices)
    LogFailure(u"Showing a legacy group",
               engine::WriteCached(engine::kLegacyGroupVariable, 0, static_cast<uint16_t>(*devices)));
}

void ShowDrive(uint16_t drive) {
  if (engine::VariableCount() >= kVariablesWithoutDrivePage) engine::ShowDriveOnSecurityPage(drive);
}

bool RunKind(const engine::ControlRecord& control, const SpecialActionEntry& entry, uint16_t target,
             SetupState& state) {
  switch (entry.kind) {
    case SpecialActionKind::kBootEntry:
      BootListEntry(target, state);
      return true;
    case SpecialActionKind::kTableRow:
      engine::RunSpecialControlActionHandler(target);
      return true;
    case SpecialActionKind::kDriverCallback:
      LogFailure(u"Telling a driver of its entry",
                 engine::NotifyQuestionChanged(control.hii_handle, target, reinterpret_cast<uintptr_t>(&entry)));
      return false;
    case SpecialActionKind::kLegacyGroup:
      ShowLegacyGroup(target);
      return false;
    case SpecialActionKind::kDriveSecurity:
      ShowDrive(target);
      return false;
    case SpecialActionKind::kDriverHealth:
      LogFailure(u"Listing a driver's controllers", engine::RefreshControllerHealthList(target));
      return false;
    case SpecialActionKind::kControllerHealth: {
      engine::ControlRecord copy = control;
      engine::RunDriverHealthRepair(copy, target);
      return false;
    }
    default:
      return false;
  }
}

// How a start from a firmware file or from the path list went. The console is handed over once, before the first
// attempt, and taken back after the last.
struct StartOutcome {
  bool took_over = false;
  bool failed = false;
  std::optional<ConsoleHandover> handover;

  void HandOver() {
    if (!handover) handover.emplace();
  }
};

// Each start answers whether it could be tried at all.
bool MayStart(SetupState& state, StartOutcome& outcome) {
  if (SaveAndExitInstead(state)) {
    outcome.took_over = true;
    return false;
  }
  return !engine::ConnectedStartupFlow().StayInSetup();
}

void StartFirmwareFile(const SpecialActionEntry& entry, SetupState& state, StartOutcome& outcome) {
  if (!MayStart(state, outcome)) return;
  outcome.HandOver();
  outcome.failed = Failed(engine::ConnectedStartupFlow().LaunchFirmwareVolumeFile(entry.guid));
  outcome.took_over = !outcome.failed;
}

// The paths one after another, until one starts.
void StartPath(const SpecialActionEntry& entry, SetupState& state, StartOutcome& outcome) {
  const std::vector<std::u16string_view> paths = engine::SplitPathList(entry);
  if (!MayStart(state, outcome) || paths.empty()) return;
  outcome.HandOver();
  for (const std::u16string_view path : paths) {
    outcome.failed = Failed(engine::ConnectedStartupFlow().LaunchFileOnAnyVolume(path));
    if (!outcome.failed) {
      outcome.took_over = true;
      return;
    }
  }
}

// The path list is tried only when the firmware file did not start.
bool StartProgram(const SpecialActionEntry& entry, SavedTextScreen saved, SetupState& state) {
  StartOutcome outcome;
  if (entry.flags & SpecialActionEntry::kStartsFirmwareFile) StartFirmwareFile(entry, state, outcome);
  if ((entry.flags & SpecialActionEntry::kStartsPath) && !outcome.took_over) StartPath(entry, state, outcome);
  outcome.handover.reset();
  if (outcome.failed) {
    RestoreTextScreen(std::move(saved));
    ShowConfirmBox(engine::MessageRecord(engine::Message::kSecureBootForbidsShell), efi::MSGBOX_TYPE_OK);
  }
  return outcome.took_over;
}

}  // namespace

bool RunSpecialControlAction(const engine::ControlRecord& control, SetupState& state) {
  SavedTextScreen saved = SaveTextScreen();
  const auto condition = engine::FindControlConditionVariable(control);
  if (!condition || condition->target == engine::kNoConditionTarget) return false;
  const SpecialActionEntry& entry = *condition->entry;
  if (entry.flags & SpecialActionEntry::kRunsKind) return RunKind(control, entry, condition->target, state);
  return StartProgram(entry, std::move(saved), state);
}

}  // namespace velk::textui
