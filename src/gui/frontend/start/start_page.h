// The page that setup leaves to when the user goes without saving: five large buttons, which the user arranges by
// dragging, to enter setup again, go on booting, start the shell, or open the boot list or the BBS menu.
#pragma once

namespace velk::frontend {

// Built the first time in a run and kept; it becomes the page that dialogs return to.
void ShowStartPage();
// Stores the buttons' order, once the page has been built in this run; after that only a new drag stores it again.
void SaveStartPageOrder();

}  // namespace velk::frontend
