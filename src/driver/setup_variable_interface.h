// The driver's instance of `SetupVariableInterface`.
#pragma once

namespace velk::driver {

// A handler of HOOK_SETUP_START_LATE.
void InstallSetupVariableInterface();

}  // namespace velk::driver
