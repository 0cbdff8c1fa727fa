// Easy mode: one page that sums up the machine and offers the common choices without the forms: the readings, the
// memory modules and drives, the memory profile, the fans, a tuning preset, and the boot priority by drag and drop.
#pragma once

namespace velk::frontend {

// Builds the page on first use in the run, and shows it with the boot priority as the cache has it now.
void ShowEasyMode();
// Whether it has the keys: false while a dialog is in front of it.
bool IsEasyModeShown();
// Back to advanced mode, which takes the chosen tuning preset at once.
void LeaveEasyMode();

// After the language or the settings have changed: every text of the page.
void RefreshEasyMode();

// F8: the boot menu, from easy mode only and while the board lets the key open it.
void OpenBootMenuFromEasyMode();

// Before a save: the chosen tuning preset goes into the settings.
void ApplyEasyModeChoices();
// After the edits were taken back or the defaults loaded: the preset as the settings have it again.
void ReloadEasyModeChoices();

}  // namespace velk::frontend
