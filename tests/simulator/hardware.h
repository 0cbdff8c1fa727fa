// Ports, registers, MSRs, CPUID, the first MiB of memory and the time-stamp counter, behind the hardware-access
// protocol.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "simulator/variables.h"
#include "uefi/board/hardware_access.h"

namespace velk::sim {

class Hardware : public Device<Hardware> {
 public:
  enum class Space { kPort, kRegister, kMsr };

  struct Access {
    Space space;
    uint64_t address;
    std::optional<uint64_t> written = std::nullopt;  // Nothing for a read.

    friend bool operator==(const Access&, const Access&) = default;
  };

  Hardware();

  // What was written last, or put here by the test; anything else reads 0.
  std::map<uint64_t, uint64_t> ports;
  std::map<uint64_t, uint64_t> registers;
  // Touching an MSR that is not here is a processor exception.
  std::map<uint64_t, uint64_t> msrs;
  std::map<uint32_t, efi::CpuidResult> cpuid;
  ByteVector low_memory;

  std::vector<Access> accesses;
  // Runs before each read and after each write, for a test that models a device.
  std::function<void(const Access&)> on_access;

  efi::HardwareAccessProtocol& protocol() { return protocol_; }

 private:
  uint8_t ReadPort(uint16_t port);
  void WritePort(uint16_t port, uint8_t value);
  uint32_t ReadRegister(efi::PhysicalAddress address, size_t width);
  void WriteRegister(efi::PhysicalAddress address, size_t width, uint32_t value);
  void* MapMemory(efi::PhysicalAddress address, size_t size);
  uint64_t ReadMsr(uint32_t index);
  void WriteMsr(uint32_t index, uint64_t value);
  void Cpuid(uint32_t leaf, efi::CpuidResult* result);
  uint64_t ReadTimeStampCounter();

  uint64_t Perform(const Access& access);

  efi::HardwareAccessProtocol protocol_;
};

}  // namespace velk::sim
