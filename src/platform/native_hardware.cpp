// The processor's own instructions for hardware access. Firmware maps all physical memory one to one.
#include "platform/hardware.h"

namespace velk {
namespace {

uint8_t EFIAPI In(uint16_t port) {
  uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void EFIAPI Out(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

uint32_t EFIAPI Load(efi::PhysicalAddress address, size_t width) {
  if (width == sizeof(uint8_t)) return *reinterpret_cast<volatile uint8_t*>(address);
  return *reinterpret_cast<volatile uint32_t*>(address);
}

void EFIAPI Store(efi::PhysicalAddress address, size_t width, uint32_t value) {
  if (width == sizeof(uint8_t)) {
    *reinterpret_cast<volatile uint8_t*>(address) = static_cast<uint8_t>(value);
  } else {
    *reinterpret_cast<volatile uint32_t*>(address) = value;
  }
}

void* EFIAPI Map(efi::PhysicalAddress address, size_t) { return reinterpret_cast<void*>(address); }

uint64_t EFIAPI Rdmsr(uint32_t index) {
  uint32_t low;
  uint32_t high;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void EFIAPI Wrmsr(uint32_t index, uint64_t value) {
  asm volatile("wrmsr" : : "c"(index), "a"(static_cast<uint32_t>(value)), "d"(static_cast<uint32_t>(value >> 32)));
}

void EFIAPI Identify(uint32_t leaf, efi::CpuidResult* result) {
  asm volatile("cpuid"
               : "=a"(result->eax), "=b"(result->ebx), "=c"(result->ecx), "=d"(result->edx)
               : "a"(leaf), "c"(0));
}

uint64_t EFIAPI Rdtsc() { return __builtin_ia32_rdtsc(); }

constexpr efi::HardwareAccessProtocol kNative{In, Out, Load, Store, Map, Rdmsr, Wrmsr, Identify, Rdtsc};

}  // namespace

const efi::HardwareAccessProtocol& NativeHardware() { return kNative; }

}  // namespace velk
