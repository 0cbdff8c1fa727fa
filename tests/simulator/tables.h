// The three firmware tables, and the small services that belong to no device.
#pragma once

#include <array>
#include <vector>

#include "base/bytes.h"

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

  // The hand-off blocks of the early phase: the first tells why the machine started, then come the capsules that it
  // has placed in memory.
  struct HobList {
    static constexpr size_t kCapsuleRoom = 4;
    efi::HandoffHob handoff{.header = {efi::HobType::kHandoff, sizeof(efi::HandoffHob), 0}};
    std::array<efi::CapsuleHob, kCapsuleRoom> capsules;
    efi::HobHeader end{efi::HobType::kEndOfList, sizeof(efi::HobHeader), 0};
  };
  HobList hobs;
  // Announces `capsule`, which must outlast the test, in the next free block.
  void AddCapsule(Bytes capsule);
  // Armed as firmware leaves it for a boot option.
  size_t watchdog_seconds = 300;
  uint64_t monotonic_count = 0;

 private:
  Status InstallConfigurationTable(const Guid* guid, void* table);
  Status SetWatchdogTimer(size_t seconds, uint64_t code, size_t data_size, const char16_t* data);

  std::vector<efi::ConfigurationTable> configuration_;
};

}  // namespace velk::sim
