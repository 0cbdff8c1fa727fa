// The plain boot menu of the text console.
#pragma once

namespace velk::boot {

// The default of HOOK_BBS_POPUP. Lets the user choose among the start-up's boot menu entries; Escape chooses the first.
void RunTextBootMenu();

}  // namespace velk::boot
