// The firmware tables that this image was started with, and the small services that need no owner.
#pragma once

#include "base/status.h"
#include "uefi/board/hardware_access.h"
#include "uefi/hob.h"
#include "uefi/system_table.h"

namespace velk {

// Comes before any other use of this layer.
void KeepFirmwareTables(efi::Handle image, efi::SystemTable& system_table);
// How often tables were kept. What a layer above remembers of the firmware belongs to the tables kept at the time: once
// in the driver's life, but a host test runs one simulated firmware after another.
uint64_t FirmwareTablesKept();

efi::Handle ImageHandle();
efi::SystemTable& SystemTable();
efi::BootServices& BootServices();
efi::RuntimeServices& RuntimeServices();

// The board's hardware-access protocol, or null where the board has none. Asked once for the tables kept, because the
// time-stamp counter is read on every pass of the GUI loop; tables kept anew ask again.
const efi::HardwareAccessProtocol* BoardHardware();

// Whoever changes one of the three tables must call this on its header.
void UpdateTableChecksum(efi::TableHeader& header);

// Null when the firmware publishes no such table.
void* FindConfigurationTable(const Guid& guid);
const efi::HandoffHob* GetHobList();

Result<efi::Time> GetTime();

}  // namespace velk
