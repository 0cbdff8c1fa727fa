// An optional protocol through which a board takes over the driver's direct accesses to hardware.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

struct CpuidResult {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// A register is 1 or 4 bytes wide. The protocol must be installed before the driver starts.
struct HardwareAccessProtocol {
  static constexpr Guid kGuid = "6B0C5E2A-93D4-4F71-A8B6-1E57C2D90F43"_guid;

  uint8_t(EFIAPI* ReadPort)(uint16_t port);
  void(EFIAPI* WritePort)(uint16_t port, uint8_t value);
  uint32_t(EFIAPI* ReadRegister)(PhysicalAddress address, size_t width);
  void(EFIAPI* WriteRegister)(PhysicalAddress address, size_t width, uint32_t value);
  // Where the processor sees `size` bytes of ordinary memory that start at `address`.
  void*(EFIAPI* MapMemory)(PhysicalAddress address, size_t size);
  uint64_t(EFIAPI* ReadMsr)(uint32_t index);
  void(EFIAPI* WriteMsr)(uint32_t index, uint64_t value);
  void(EFIAPI* Cpuid)(uint32_t leaf, CpuidResult* result);
  uint64_t(EFIAPI* ReadTimeStampCounter)();
};

}  // namespace velk::efi
