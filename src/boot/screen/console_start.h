// Waits for the console's protocols, and puts the start-up screen up as soon as they are all there.
#pragma once

#include "base/status.h"
#include "boot/startup.h"

namespace velk::boot {

// A handler of HOOK_ENGINE_ENTRY: readies the message window, and takes the operating system's request for setup.
void InitPostScreenState();

// When the console exists already, the start-up screen and the boot password come before this returns.
Status RegisterConsoleNotifications(Startup& startup);

// Starts the console with whatever it has, unless it has been started with the console control protocol.
void EnsurePostConsole(Startup& startup);

// A blank text screen of the console's own size. False without a console.
bool RestartTextConsole();

}  // namespace velk::boot
