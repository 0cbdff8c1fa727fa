#include "gui/frontend/forms/control_actions.h"

#include <algorithm>

#include "boot/launch/launch.h"
#include "boot/legacy/legacy_groups.h"
#include "boot/startup.h"
#include "engine/browser/callbacks.h"
#include "engine/browser/driver_health.h"
#include "engine/pages/condition_targets.h"
#include "engine/passwords/drive_page.h"
#include "engine/settings/save.h"
#include "engine/special_action_table.h"
#include "engine/variables/config_routing.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/forms/row_dialogs.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/advanced_pages.h"
#include "gui/frontend/pages/screen_handover.h"

namespace velk::frontend {
namespace {

using engine::ControlRecord;
using engine::SpecialActionEntry;
using engine::SpecialActionKind;

void Launch(std::invocable auto start) {
  if (!MayLaunch()) return;
  const bool started = [&] {
    const ScreenHandover handover;
    return Succeeded(start());
  }();
  GetAdvancedPages().RefreshCurrentPage();
  ReturnToCurrentPage();
  if (!started) GetRowDialogs().ShowSecureBootWarning();
}

Status StartProgramOf(const SpecialActionEntry& entry) {
  boot::Startup& startup = SetupRun::Current().startup;
  const bool from_firmware = entry.flags & SpecialActionEntry::kStartsFirmwareFile;
  if (from_firmware && Succeeded(boot::LaunchFirmwareVolumeFile(startup, entry.guid))) return Status::kSuccess;
  if (!(entry.flags & SpecialActionEntry::kStartsPath)) return Status::kNotFound;
  const auto starts = [&](std::u16string_view path) { return Succeeded(boot::LaunchFileOnAnyVolume(startup, path)); };
  return std::ranges::any_of(engine::SplitPathList(entry), starts) ? Status::kSuccess : Status::kNotFound;
}

// The page of the group repeats its one control for each device.
void ShowLegacyGroup(uint16_t position) {
  boot::Startup& startup = SetupRun::Current().startup;
  boot::SelectLegacyGroup(startup, position);
  const boot::BootOptionRecord* group = boot::CurrentLegacyGroup(startup);
  if (group)
    Ignore(engine::WriteCached(engine::kLegacyGroupVariable, 0, static_cast<uint16_t>(group->devices.size())),
           "the selected group only decides which devices the page shows");
}

// These two tell whether the action has taken over, so that the control's target page is not opened.
bool RunActionKind(ControlRecord& control, const SpecialActionEntry& entry, uint16_t n) {
  switch (entry.kind) {
    case SpecialActionKind::kBootEntry:
      // A boot that comes back is no reason for the warning.
      Launch([n] {
        return Ignore(boot::BootListEntryByIndex(SetupRun::Current().startup, n),
                      "when the option does not start, setup stays open on the page"),
               Status::kSuccess;
      });
      return true;
    case SpecialActionKind::kTableRow:
      engine::RunSpecialControlActionHandler(n);
      return true;
    case SpecialActionKind::kDriverCallback:
      Ignore(engine::NotifyQuestionChanged(control.hii_handle, n, reinterpret_cast<uintptr_t>(&entry)),
             "the driver answers for its own list; the row opens either way");
      return false;
    case SpecialActionKind::kLegacyGroup:
      ShowLegacyGroup(n);
      return false;
    case SpecialActionKind::kDriveSecurity:
      engine::ShowDriveOnSecurityPage(n);
      return false;
    case SpecialActionKind::kDriverHealth:
      Ignore(engine::RefreshControllerHealthList(n), "the health list keeps the state that it showed");
      return false;
    case SpecialActionKind::kControllerHealth:
      engine::RunDriverHealthRepair(control, n);
      return false;
    default:
      return false;
  }
}

bool RunEngineControlAction(ControlRecord& control) {
  const auto condition = engine::FindControlConditionVariable(control);
  if (!condition || condition->target == engine::kNoConditionTarget) return false;
  const SpecialActionEntry& entry = *condition->entry;
  if (entry.flags & SpecialActionEntry::kRunsKind) return RunActionKind(control, entry, condition->target);
  if (!(entry.flags & (SpecialActionEntry::kStartsFirmwareFile | SpecialActionEntry::kStartsPath))) return false;
  Launch([&entry] { return StartProgramOf(entry); });
  return true;
}

Status ReportActivation(const ControlRecord& control) {
  engine::SavePreviousControlValue(nullptr);
  return control.flags.interactive ? CallDriver(control) : Status::kSuccess;
}

void OpenSubmenu(ControlRecord& control) {
  if (RunEngineControlAction(control)) return;
  const Status answer = ReportActivation(control);
  // The driver may have refused, or have left setup or this form.
  const bool allowed = Succeeded(answer) || answer == Status::kInvalidParameter || answer == Status::kUnsupported;
  if (allowed && control.target_page != engine::kNoPage) return GetAdvancedPages().OpenPage(control.target_page);
  GetAdvancedPages().RefreshCurrentPage();
}

void RunAction(const ControlRecord& control) {
  Ignore(engine::RouteActionConfig(control), "the driver that owns the action answers for its own failure");
  Ignore(ReportActivation(control), "the driver that owns the action answers for its own failure");
  GetAdvancedPages().RefreshCurrentPage();
}

}  // namespace

bool MayLaunch() {
  if (engine::ResetNeeded()) GetRowDialogs().ConfirmSaveAndReset();
  return !engine::ResetNeeded() && !SetupRun::Current().startup.stay_in_setup;
}

Status CallDriver(const ControlRecord& control) {
  const Status answer = engine::ProcessControlChange(control, control.question_id, engine::ControlEvent::kChange);
  gui::GetScreenSurface().InvalidateAll();
  return answer;
}

void ActivateControl(ControlRecord control) {
  if (control.type == engine::CONTROL_TYPE_SUBMENU) OpenSubmenu(control);
  if (control.type == engine::CONTROL_TYPE_PASSWORD) GetRowDialogs().ShowPasswordDialog(control);
  if (control.type == engine::CONTROL_TYPE_ACTION) RunAction(control);
}

}  // namespace velk::frontend
