// Which handlers run at each of the system's extension points.
#pragma once

#include <span>

#include "boot/startup.h"
#include "engine/hooks.h"

namespace velk::driver {

// The table made for `startup`, which must outlive every dispatch. The engine and the firmware run the hooks without a
// context of ours, so the table hands the start-up to the handlers that act on it.
std::span<const engine::HookEntry> HookTable(boot::Startup& startup);

}  // namespace velk::driver
