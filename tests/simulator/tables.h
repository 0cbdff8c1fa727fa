// The three firmware tables, and the small services that belong to no device.
#pragma once

#include <vector>

#include "simulator/device.h"
#include "uefi/hob.h"
#include "uefi/system_table.h"

namespace velk::sim {

class Tables : public Device<Tables> {
 public:
  Tables();

  efi::BootServices boot_services{};
  efi::RuntimeServices runtime_services{};
  efi::SystemTable system{};

  efi::HandoffHob handoff{.header = {efi::HobType::kHandoff, sizeof(efi::HandoffHob), 0}};
  // Armed as firmware leaves it for a boot option.
  size_t watchdog_seconds = 300;
  uint64_t monotonic_count = 0;

 private:
  Status InstallConfigurationTable(const Guid* guid, void* table);
  Status SetWatchdogTimer(size_t seconds, uint64_t code, size_t data_size, const char16_t* data);

  std::vector<efi::ConfigurationTable> configuration_;
};

}  // namespace velk::sim
