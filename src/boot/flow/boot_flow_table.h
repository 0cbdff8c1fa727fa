// What each boot flow does before the time-out, and after every boot option has failed.
#pragma once

#include "boot/flow/flow_state.h"

namespace velk::boot {

struct BootFlowRecord;
using BootFlowCallback = Status (*)(const BootFlowRecord& row);

// Applies the current flow's row. kUnsupported means staying in setup for good, kNotStarted skipping the time-out.
Status ProcessBootFlowEntry();

// kNotStarted means that the boot options are to be tried again.
Status ProcessBootFlowFailure();

// What BOOT_FLOW_HOTKEY_CALLBACK runs.
void SetHotKeyCallback(BootFlowCallback callback);

// A handler of HOOK_SETUP_START: makes the board's main forms the top pages, and keeps some others off the tabs.
void PrepareSetupForBootFlow();

}  // namespace velk::boot
