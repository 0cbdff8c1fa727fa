// The processor maker's own setup data, of which each processor generation has a layout of its own.
#pragma once

#include "boot/startup.h"
#include "platform/processor.h"

namespace velk::boot {

// Handlers of HOOK_SETUP_START: each copies the cached data into the start-up's `cpu_setup_at_setup_start` when the
// processor is of its generation.
void CacheCpuSetupVariable(Startup& startup);
void CacheCpuSetupVariable2(Startup& startup);
void CacheCpuSetupVariable3(Startup& startup);

// Handler of HOOK_BEFORE_RESET: on the fifth generation, reads the stored data once more.
void ReadAmdSetupVariable();

}  // namespace velk::boot
