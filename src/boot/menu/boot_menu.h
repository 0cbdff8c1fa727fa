// What the boot menus list, and what happens after a choice.
#pragma once

#include "base/status.h"
#include "boot/startup.h"

namespace velk::boot {

// Signals that setup is entered, which may ask for the password, and rebuilds the variable cache and the entries.
// kAccessDenied when the menu was requested at start-up by someone with only the user's rights: no menu may be shown,
// and the caller returns to the start-up flow.
Status BuildBootNowList(Startup& startup);

// The default of HOOK_BOOT_MENU_CLOSED. Boots the selected entry and then the others, leaving out those that are
// disabled. Does nothing when setup is requested. The hook's calls carry no context: the one without `startup` takes
// the connected start-up.
void BootSelectedThenAll(Startup& startup);
void BootSelectedThenAll();
// Its handler: the same, after telling the board that the menu was used.
void MarkBbsPopupThenBoot(Startup& startup);
// A handler of HOOK_AFTER_LEGACY_BOOT: a fast boot is not to try the device that has just failed.
void ClearLastBoot();

// The handler of HOOK_BBS_POPUP: the entries and "Enter Setup" in a selection pop-up.
Status RunBbsPopupMenu(Startup& startup);

}  // namespace velk::boot
