// The one door to ports, device registers, physical memory, MSRs and CPUID. Each access uses the processor's own
// instruction, unless the board has installed the hardware-access protocol.
#pragma once

#include "base/bytes.h"
#include "uefi/board/hardware_access.h"

namespace velk {

uint8_t ReadPort8(uint16_t port);
void WritePort8(uint16_t port, uint8_t value);

uint8_t ReadRegister8(efi::PhysicalAddress address);
uint32_t ReadRegister32(efi::PhysicalAddress address);
void WriteRegister32(efi::PhysicalAddress address, uint32_t value);

// Ordinary memory at a fixed address, such as the legacy region below 1 MiB.
MutableBytes PhysicalMemory(efi::PhysicalAddress address, size_t size);

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);
efi::CpuidResult Cpuid(uint32_t leaf);
uint64_t ReadTimeStampCounter();

// The instructions themselves. A board starts its protocol from a copy of this and replaces what it models.
const efi::HardwareAccessProtocol& NativeHardware();

}  // namespace velk
