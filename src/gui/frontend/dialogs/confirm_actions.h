// The questions that are asked before the settings are saved, replaced or given up, and what their Ok does. Each
// function shows its dialog and returns at once.
#pragma once

#include <span>
#include <string>

#include "base/status.h"

namespace velk::frontend {

void ConfirmSaveAndExit();
void ConfirmSaveAndReset();
void ConfirmSaveChangesItem();
void ConfirmExitWithoutSaving();
// Leaves for the start page, or leaves setup where there is none.
void ConfirmLeaveWithoutSaving();
void ConfirmResetWithoutSaving();
void ConfirmLoadPrevious();
void ConfirmLoadDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

void ShowSecureBootWarning();
void ShowGeneralHelp();

// Steps back from a sub-page and answers kInvalidParameter, as it does without a current form. On a top-level page it
// asks whether to leave.
Status ExitCurrentForm();

// Saves the settings, the log of `changes` when there are any, and what the feature pages keep beside them, and ends
// the main loop. If the save is refused or anything fails, the result is false and the user, who has been told, is back
// on the current page with the edits.
bool SaveAndLeaveSetup(std::span<const std::u16string> changes = {});

}  // namespace velk::frontend
