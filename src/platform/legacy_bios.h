// The boot devices of the legacy BIOS, on machines that have one.
#pragma once

#include <span>

#include "base/status.h"
#include "uefi/legacy_bios.h"

namespace velk {

// The BIOS's own table: a priority that is written here takes effect.
using BbsTable = std::span<efi::BbsEntry>;

Result<BbsTable> GetBbsTable();

// Controller n serves the entries 2n + 1 and 2n + 2 of the table. Empty without a legacy BIOS.
std::span<const efi::LegacyDriveInfo> GetLegacyDrives();

// Boots by the table's priorities. `option` may be null.
Status LegacyBoot(const efi::DevicePathProtocol* option);

}  // namespace velk
