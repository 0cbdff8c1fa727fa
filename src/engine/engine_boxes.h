// The engine's own message boxes. They go through `StartupServicesProtocol`, so that they suit whichever screen is up.
#pragma once

#include <string>

#include "uefi/board/startup_services.h"

namespace velk::engine {

// True when the user chose Ok or Yes; false also when no box can be shown.
bool ShowEngineBox(const std::u16string& title, const std::u16string& text,
                   efi::MessageBoxType type = efi::MSGBOX_TYPE_OK);

void ReportFailedSave();

}  // namespace velk::engine
