// The whole start-up: the time-out, setup when it is asked for, and booting, back and forth until something boots.
#pragma once

#include "base/status.h"
#include "engine/startup_flow.h"
#include "uefi/types.h"

namespace velk::boot {

// Returns only from a fast boot, after which the boot manager calls it again, and from a call that is made while
// another is under way, which just runs setup.
Status EFIAPI RunStartupFlow();

// The engine's way to the flow.
engine::StartupFlow& StartupFlowForEngine();

}  // namespace velk::boot
