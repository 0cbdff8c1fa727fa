// The two graphical ways to pick a boot device.
#pragma once

#include "base/status.h"

namespace velk::frontend {

// The menu that was asked for during start-up. Returns when "Enter Setup" is chosen, which sets the setup request, or
// when nothing could be booted. kAccessDenied for someone who may use neither it nor setup.
Status RunGraphicalBootMenu();

// The menu inside setup. Returns at once; a choice boots that entry.
void ShowBootMenu();

}  // namespace velk::frontend
