// The firmware's HII protocols, and the package list that holds the engine's own strings.
#pragma once

#include <optional>
#include <string>

#include "base/status.h"
#include "uefi/hii.h"

namespace velk::engine {

struct HiiProtocols {
  efi::HiiFontProtocol* font = nullptr;
  efi::HiiDatabaseProtocol* database = nullptr;
  efi::HiiStringProtocol* string = nullptr;
  efi::HiiConfigRoutingProtocol* routing = nullptr;
};

// Locates the font, database and string protocols at every call, and the routing protocol until it has once been
// found. `Hii()` may be used once this has succeeded.
Status InitHiiProtocols();
const HiiProtocols& Hii();

// Adds the package list of the image's resource section to the database. Without one the engine has no strings.
Status RegisterEngineStrings(efi::Handle image);
void UnregisterEngineStrings();
efi::HiiHandle EngineHiiHandle();

// The handle of the driver that published a package list. Fails once the list has been removed.
Result<efi::Handle> GetHiiDriverHandle(efi::HiiHandle handle);
Result<efi::HiiConfigAccessProtocol*> GetConfigAccess(efi::HiiHandle handle);

// The text of the device path of the driver that published a package list.
std::optional<std::u16string> GetHiiHandleDevicePathText(efi::HiiHandle handle);

}  // namespace velk::engine
