// The boot devices of the legacy BIOS, on machines that have one.
#pragma once

#include <span>

#include "base/status.h"
#include "uefi/legacy_bios.h"

namespace velk {

// The BIOS's own table: a priority that is written here takes effect.
using BbsTable = std::span<efi::BbsEntry>;

Result<BbsTable> GetBbsTable();

}  // namespace velk
