// Clears the logo away when the program that was started turns out to be a shell.
#pragma once

namespace velk::boot {

void RegisterShellStartNotify();
void CloseShellNotifyEvents();

}  // namespace velk::boot
