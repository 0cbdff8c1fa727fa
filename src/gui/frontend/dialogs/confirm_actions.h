// The questions that are asked before the settings are saved, replaced or given up, and what their Ok does. Each
// function shows its dialog and returns at once.
#pragma once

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

// Saves the settings and what the feature pages keep beside them, and ends the main loop. If the save is refused or
// fails, the result is false and the user is back on the current page with the edits.
bool SaveAndLeaveSetup();

}  // namespace velk::frontend
