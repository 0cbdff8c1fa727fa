// Clears the logo away when the program that was started turns out to be a shell.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

void RegisterShellStartNotify(Startup& startup);
void CloseShellNotifyEvents(Startup& startup);

}  // namespace velk::boot
