// Which handlers run at each of the system's extension points.
#pragma once

#include <span>

#include "engine/hooks.h"

namespace velk::driver {

std::span<const engine::HookEntry> HookTable();

}  // namespace velk::driver
