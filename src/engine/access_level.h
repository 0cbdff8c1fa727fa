// Who is at the keyboard, as far as the password prompt has found out.
#pragma once

#include <cstdint>

namespace velk::engine {

enum class AccessLevel : uint8_t { kUndecided = 0, kUser = 1, kAdministrator = 2 };

AccessLevel GetAccessLevel();
void SetAccessLevel(AccessLevel level);

}  // namespace velk::engine
