#include "gui/frontend/dialogs/confirm_actions.h"

#include "engine/engine_boxes.h"
#include "engine/hooks.h"
#include "engine/settings/save.h"
#include "engine/settings/user_defaults.h"
#include "engine/variables/defaults.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/event_log.h"
#include "gui/frontend/pages/advanced_pages.h"
#include "gui/frontend/pages/feature_pages.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using engine::Message;

void LeaveSetup() { gui::GetGuiContext().StopMainLoop(); }

void Save() {
  if (Failed(engine::SaveBootAndDriverOptions())) return;
  engine::SetChangesSaved(true);
  KeepSavedValues();
}

void SaveAndExit() { SaveAndLeaveSetup(); }

void SaveAndReset() {
  if (SaveAndLeaveSetup()) engine::SetResetNeeded(true);
}

// A failure has left the edits in place, or has been shown.
Status TakeBackEdits() {
  const Status status = engine::LoadPreviousValues(/*ask=*/false);
  ConnectedFeaturePages().DiscardPendingChoices();
  GetAdvancedPages().RefreshAllPages();
  return status;
}

void LoadPrevious() { Ignore(TakeBackEdits(), "the pages show what the failure left"); }

// The discard needs the saved flag: a reset stays pending only for what was saved earlier. Setup stays open when the
// values could not be taken back, so that nothing unsaved looks saved at the next entry.
bool DiscardSession() {
  if (Failed(TakeBackEdits())) return false;
  engine::SetChangesSaved(false);
  return true;
}

void DiscardAndExit() {
  if (DiscardSession()) LeaveSetup();
}

void DiscardAndShowStartPage() {
  if (!DiscardSession()) return;
  gui::ResetPointerCursor();
  if (!ConnectedFeaturePages().ShowStartPage()) LeaveSetup();
}

void ResetWithoutSaving() {
  engine::SetResetNeeded(true);
  engine::SetChangesSaved(false);
  LeaveSetup();
}

void LoadDefaults() {
  engine::InvokeHookWithArgs(engine::HOOK_LOAD_DEFAULTS, nullptr, engine::StdDefaultsCache(), nullptr);
  ConnectedFeaturePages().FollowLoadedDefaults();
  GetAdvancedPages().RefreshAllPages();
}

void SaveUserDefaults() {
  if (Failed(engine::SaveUserDefaults())) return engine::ReportFailedSave();
  engine::KeepLanguageForDiscard();
}

void RestoreUserDefaults() {
  engine::RestoreUserDefaults();
  GetAdvancedPages().RefreshAllPages();
}

constexpr ConfirmAction CONFIRM_ACTION_SAVE_EXIT{SaveAndExit};
constexpr ConfirmAction CONFIRM_ACTION_EXIT_DISCARD{DiscardAndExit};
constexpr ConfirmAction CONFIRM_ACTION_SAVE{Save};
constexpr ConfirmAction CONFIRM_ACTION_LOAD_PREVIOUS{LoadPrevious};
constexpr ConfirmAction CONFIRM_ACTION_LOAD_DEFAULTS{LoadDefaults};
constexpr ConfirmAction CONFIRM_ACTION_SAVE_USER_DEFAULTS{SaveUserDefaults};
constexpr ConfirmAction CONFIRM_ACTION_RESTORE_USER_DEFAULTS{RestoreUserDefaults};
constexpr ConfirmAction CONFIRM_ACTION_SAVE_RESET{SaveAndReset};
constexpr ConfirmAction CONFIRM_ACTION_RESET_DISCARD{ResetWithoutSaving};
constexpr ConfirmAction CONFIRM_ACTION_LEAVE_DISCARD{DiscardAndShowStartPage};

}  // namespace

void ConfirmSaveAndExit() { Ask(Message::kSaveAndExit, CONFIRM_ACTION_SAVE_EXIT); }
void ConfirmSaveAndReset() { Ask(Message::kSaveAndReset, CONFIRM_ACTION_SAVE_RESET); }
void ConfirmSaveChangesItem() { Ask(Message::kSaveValues, CONFIRM_ACTION_SAVE); }
void ConfirmExitWithoutSaving() {
  AskWithDroppedChanges(engine::MessageRecord(Message::kExitWithoutSaving), CONFIRM_ACTION_EXIT_DISCARD);
}
void ConfirmLeaveWithoutSaving() {
  AskWithDroppedChanges(engine::MessageRecord(Message::kExitWithoutSaving), CONFIRM_ACTION_LEAVE_DISCARD);
}
void ConfirmResetWithoutSaving() {
  AskWithDroppedChanges(engine::MessageRecord(Message::kResetWithoutSaving), CONFIRM_ACTION_RESET_DISCARD);
}
void ConfirmLoadPrevious() { Ask(Message::kLoadPrevious, CONFIRM_ACTION_LOAD_PREVIOUS); }
void ConfirmLoadDefaults() { Ask(Message::kLoadOptimized, CONFIRM_ACTION_LOAD_DEFAULTS); }
void ConfirmSaveUserDefaults() { Ask(Message::kSaveUserDefaults, CONFIRM_ACTION_SAVE_USER_DEFAULTS); }
void ConfirmRestoreUserDefaults() { Ask(Message::kRestoreUserDefaults, CONFIRM_ACTION_RESTORE_USER_DEFAULTS); }

void ShowSecureBootWarning() { Ask(Message::kSecureBootForbidsShell, CONFIRM_ACTION_CLOSE); }
void ShowGeneralHelp() { Ask({.title = strings::kGeneralHelp, .message = strings::kHotKeyList}, CONFIRM_ACTION_CLOSE); }

Status ExitCurrentForm() {
  if (!GetAdvancedPages().CurrentPageIndex() || GetAdvancedPages().GoToParentForm()) return Status::kInvalidParameter;
  ConfirmLeaveWithoutSaving();
  return Status::kSuccess;
}

bool SaveAndLeaveSetup(std::span<const std::u16string> changes) {
  ConnectedFeaturePages().ApplyPendingChoices();
  if (Failed(engine::SaveBootAndDriverOptions())) return false;
  if (!changes.empty() && Failed(StoreEventLog(changes))) {
    engine::ReportFailedSave();
    return false;
  }
  ConnectedFeaturePages().StoreOwnVariables();
  LeaveSetup();
  return true;
}

}  // namespace velk::frontend
