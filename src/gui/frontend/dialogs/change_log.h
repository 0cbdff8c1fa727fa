// The save dialog, which lists the settings that were changed, and the page that shows the list of the last save.
#pragma once

#include "gui/frontend/dialogs/confirm_dialog.h"

namespace velk::frontend {

// Changes are measured against the variable cache as it is at the first call in a boot. What leaving would drop is
// measured against the cache at each call, and as it is after each save that keeps setup open.
void KeepValuesAtSetupEntry();
void KeepSavedValues();

// Its Ok saves, stores the list, ends setup and resets.
void ShowSaveChangesPage();
void ShowLastModifiedPage();

// Asks `message`, and lists the changes that a discard would drop, if there are any.
void AskWithDroppedChanges(const ConfirmMessage& message, ConfirmAction action);

}  // namespace velk::frontend
