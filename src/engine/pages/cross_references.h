// Leads references that name another form set or another driver to their pages.
#pragma once

#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

// The text of the device path of the driver that published a package list.
std::optional<std::u16string> GetHiiHandleDevicePathText(efi::HiiHandle handle);

// Sets the target page and question of every such reference. `tables` must be the current tables.
void ResolveCrossFormReferences(FormTables& tables);

}  // namespace velk::engine
