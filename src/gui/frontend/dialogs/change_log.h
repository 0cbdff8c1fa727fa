// The save dialog, which lists the settings that were changed, and the page that shows the list of the last save.
#pragma once

namespace velk::frontend {

// Changes are measured against the variable cache as it is at the first call in a boot.
void KeepValuesAtSetupEntry();

// Its Ok saves, stores the list, ends setup and resets.
void ShowSaveChangesPage();
void ShowLastModifiedPage();

}  // namespace velk::frontend
