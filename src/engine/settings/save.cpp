/*
 * Writes the variable cache to storage, or rebuilds it from there, and keeps the flags that decide
 * how setup is left. These flags and the language to return to live in the open session: without
 * one, the flags read as false and setting them does nothing. A save checks the forms first, then
 * writes between two event groups. A discard rebuilds the cache first and only then tells hooks,
 * drivers and the text setup.
 */
#include "engine/settings/save.h"

#include "base/text.h"
#include "engine/browser/callbacks.h"
#include "engine/engine_boxes.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/load_options.h"
#include "engine/setup_session.h"
#include "engine/text_setup.h"
#include "engine/variables/cache_reload.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "platform/protocols.h"
#include "uefi/board/event_groups.h"

namespace velk::engine {
namespace {

// Outside a run nothing is kept, as though it were forgotten at once.
SaveState* OpenSaveState() {
  SetupSession* session = OpenSession();
  return session ? &session->save : nullptr;
}

// The inconsistency check covers only the page that the text-mode application is on. The index is
// compared with the page count before it is used.
bool FormsRefuseValues() {
  if (ReportNoSubmitControl()) return true;
  const std::optional<uint32_t> page = ConnectedTextSetup().ApplicationPage();
  return page && *page < Pages().size() && ReportInconsistentControl(Pages()[*page]);
}

// Only changes the cache, so it has to run before `SaveAllVariables`, which carries the value to
// storage.
Status AnnouncePendingReset() {
  constexpr uint16_t kResetPending = 1;
  const auto index = FindSpecialVariable();
  return index ? WriteCached(*index, 0, kResetPending) : Status::kSuccess;
}

// Some drivers declare a store that only their callbacks use, and deny knowing it when it is read or written.
bool HasNoStorage(uint32_t index) {
  return !IsDirectVariable(index, Variables()[index]) && ReadVariableByIndex(index).empty();
}

// An order goes through the load options when they are connected. Entries that are empty or
// orphaned are skipped as successes, and kNotFound is forgiven only for a variable that reads back
// empty as well.
Status SaveVariable(uint32_t index) {
  if (IsOrderVariable(index) && ConnectedLoadOptions()) return ConnectedLoadOptions()->StoreOrder(index);
  if (VariableCache().View(index).empty() || IsOrphanedVariable(index)) return Status::kSuccess;
  const Status status = WriteVariableByIndex(index, VariableCache().View(index));
  return status == Status::kNotFound && HasNoStorage(index) ? Status::kSuccess : status;
}

Status SaveAllVariables() {
  Status first_failure = Status::kSuccess;
  for (uint32_t index = 0; index < VariableCount(); ++index) KeepFirstFailure(first_failure, SaveVariable(index));
  return first_failure;
}

// The setup language is switched back even when the write fails, so that the screen follows the
// discard.
Status TakeBackLanguage() {
  const SaveState* state = OpenSaveState();
  if (!state || state->language_for_discard.empty()) return Status::kSuccess;
  const Status status = WriteVariableByIndex(kLanguageVariable, state->language_for_discard);
  SetSetupLanguage(AsciiFromBytes(state->language_for_discard));
  return status;
}

}  // namespace

bool ResetNeeded() {
  const SaveState* state = OpenSaveState();
  return state && state->reset_needed;
}

void SetResetNeeded(bool needed) {
  if (SaveState* state = OpenSaveState()) state->reset_needed = needed;
}

bool ChangesSaved() {
  const SaveState* state = OpenSaveState();
  return state && state->changes_saved;
}

void SetChangesSaved(bool saved) {
  if (SaveState* state = OpenSaveState()) state->changes_saved = saved;
}

Status SaveBootAndDriverOptions() {
  // Refusal comes before the first event, so listeners never see a save begin that does not reach
  // the after-save event.
  if (FormsRefuseValues()) return Status::kAborted;
  SignalEventGroup(efi::kBeforeSaveGroup);
  Status status = ResetNeeded() ? AnnouncePendingReset() : Status::kSuccess;
  KeepFirstFailure(status, SaveAllVariables());
  // Reads the language back from storage, so it must follow the writes; a later discard then
  // returns to this save.
  KeepLanguageForDiscard();
  KeepFirstFailure(status, InvokeStatusHook(HOOK_AFTER_SAVE));
  SignalEventGroup(efi::kAfterSaveGroup);
  if (Failed(status)) ReportFailedSave();
  return status;
}

bool SaveChanges(const MessageTableRecord* question) {
  return UserConfirms(question) && Succeeded(SaveBootAndDriverOptions());
}

bool SaveChangesAndExit() {
  if (!SaveChanges(&MessageRecord(Message::kSaveAndReset))) return false;
  SetChangesSaved(true);
  SetResetNeeded(true);
  return true;
}

bool DiscardChangesAndExit() {
  if (!UserConfirms(&MessageRecord(Message::kExitWithoutSaving))) return false;
  // The user has already answered, so no second question is put. A language that could not be
  // stored also ends here, and setup stays open.
  if (Failed(LoadPreviousValues(false))) return false;
  // Must follow `LoadPreviousValues`, which still reads the flag to decide whether a reset remains
  // due.
  SetChangesSaved(false);
  return true;
}

void KeepLanguageForDiscard() {
  if (SaveState* state = OpenSaveState()) state->language_for_discard = ReadVariableByIndex(kLanguageVariable);
}

Status LoadPreviousValues(bool ask) {
  if (ask && !UserConfirms(&MessageRecord(Message::kLoadPrevious))) return Status::kAborted;
  if (LoadOptions* options = ConnectedLoadOptions()) options->RestoreDeletedOptions();
  // A failure returns before the language, the hook or the flags are touched.
  TRY(BuildVariableCache(&StdDefaultsCache()));
  const Status status = TakeBackLanguage();
  if (Failed(status)) ReportFailedSave();
  InvokeHook(HOOK_AFTER_DISCARD);
  RestoreLegacySelection();
  // A reset asked for by edits that were never saved lapses with them: needed but not saved gives
  // false, needed and saved stays true.
  SetResetNeeded(ResetNeeded() && ChangesSaved());
  SendCallbackToAllControls(ControlEvent::kRetrieve);
  RefreshTextSetup();
  SignalEventGroup(efi::kPreviousValuesGroup);
  return status;
}

}  // namespace velk::engine
