#include "platform/hardware.h"

#include "platform/firmware.h"

namespace velk {
namespace {

const efi::HardwareAccessProtocol& Hardware() {
  const efi::HardwareAccessProtocol* const board = BoardHardware();
  return board ? *board : NativeHardware();
}

}  // namespace

uint8_t ReadPort8(uint16_t port) { return Hardware().ReadPort(port); }
void WritePort8(uint16_t port, uint8_t value) { Hardware().WritePort(port, value); }

uint8_t ReadRegister8(efi::PhysicalAddress address) {
  return static_cast<uint8_t>(Hardware().ReadRegister(address, sizeof(uint8_t)));
}
uint32_t ReadRegister32(efi::PhysicalAddress address) { return Hardware().ReadRegister(address, sizeof(uint32_t)); }
void WriteRegister32(efi::PhysicalAddress address, uint32_t value) {
  Hardware().WriteRegister(address, sizeof(value), value);
}

MutableBytes PhysicalMemory(efi::PhysicalAddress address, size_t size) {
  return MutableBytesAt(Hardware().MapMemory(address, size), size);
}

uint64_t ReadMsr(uint32_t index) { return Hardware().ReadMsr(index); }
void WriteMsr(uint32_t index, uint64_t value) { Hardware().WriteMsr(index, value); }

efi::CpuidResult Cpuid(uint32_t leaf) {
  efi::CpuidResult result{};
  Hardware().Cpuid(leaf, &result);
  return result;
}

uint64_t ReadTimeStampCounter() { return Hardware().ReadTimeStampCounter(); }

}  // namespace velk
