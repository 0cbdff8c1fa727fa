// One line for each SATA port of the board and one for its M.2 slot, naming the drive that is attached there.
#pragma once

#include <string>

#include "platform/device_path.h"

namespace velk::frontend {

struct StorageLine {
  std::u16string label;
  std::u16string value;
};

void BuildStorageDeviceList();

// Null before the list is built, and past its end.
const StorageLine* GetHardwareRecord(size_t line);

// Whether the drive hangs on an AHCI or NVM Express controller other than the chipset's own.
bool ProbeStorageController(const DevicePath& drive);

}  // namespace velk::frontend
