/*
 * Puts a layer in front of the hardware-access protocol. Accesses inside the modelled windows are
 * served from a map of written values, or from a fixed table for the memory controllers; all
 * others go on to `machine`, the functions that were there before. InstallRegisters has to run
 * before anything that relies on the modelled registers.
 */
#include "board/hardware/registers.h"

#include <algorithm>
#include <map>

#include "platform/hardware.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

using efi::PhysicalAddress;

constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
constexpr uint32_t kThirdGenerationSignature = 0x00810F10;
constexpr uint32_t kSocketPackage = 2U << 28;

// The same pair that the memory controller code reaches as kConfigurationSpace + 0xB8 and + 0xBC.
constexpr PhysicalAddress kSmnIndex = 0xF80000B8;
constexpr PhysicalAddress kSmnData = 0xF80000BC;
constexpr PhysicalAddress kFanHeaderModes = 0xFEC30000;

// Covers `start` up to, but not including, `start + size`.
struct Window {
  PhysicalAddress start;
  size_t size;
};

constexpr Window kModelledWindows[] = {
    {0xF8000000, 64 << 20},  // PCI configuration space.
    {kFanHeaderModes, 0x1000},
    {0xFED81000, 0x1000},  // Pin states.
};

struct ControllerRegister {
  uint32_t offset;
  uint32_t value;
};

// Both memory controllers run DDR4-2666 at 16-18-18-38.
constexpr uint32_t kControllerOffsetBits = 0xFFF;
// Fields are packed as kUmcTimings unpacks them: in 0x204 the lowest byte is 16 and the next one
// 38.
constexpr ControllerRegister kMemoryController[] = {
    {0x200, 40},
    {0x204, 18 << 24 | 18 << 16 | 38 << 8 | 16},
    {0x208, 18 << 16 | 56},
    {0x20C, 10 << 24 | 7 << 8 | 4},
    {0x210, 28},
    {0x214, 10 << 16 | 4 << 8 | 14},
    {0x218, 20},
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the registers; this file's alone
efi::HardwareAccessProtocol machine;
efi::HardwareAccessProtocol own_protocol;
// A modelled register reads as it was last written, and 0 before.
std::map<PhysicalAddress, uint32_t> written;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

bool IsModelled(PhysicalAddress address) {
  // One comparison tests both ends: an address below the start wraps round to a huge unsigned
  // number and fails too.
  return std::ranges::any_of(kModelledWindows,
                             [=](const Window& window) { return address - window.start < window.size; });
}

uint32_t ReadMemoryController(uint32_t address) {
  // Keeping only the low 12 bits drops the channel's base, so 0x50204 and 0x150204 both find 0x204
  // and the channels read alike.
  const auto* found =
      std::ranges::find(kMemoryController, address & kControllerOffsetBits, &ControllerRegister::offset);
  return found == std::end(kMemoryController) ? 0 : found->value;
}

uint32_t EFIAPI ReadRegister(PhysicalAddress address, size_t width) {
  if (!IsModelled(address)) return machine.ReadRegister(address, width);
  // The data register has no value of its own: it shows whatever the last write to the index
  // register points at.
  return address == kSmnData ? ReadMemoryController(written[kSmnIndex]) : written[address];
}

void EFIAPI WriteRegister(PhysicalAddress address, size_t width, uint32_t value) {
  if (!IsModelled(address)) return machine.WriteRegister(address, width, value);
  written[address] = value;
}

void EFIAPI Identify(uint32_t leaf, efi::CpuidResult* result) {
  // The machine answers first, so ecx and edx keep its values for the leaf that is altered below.
  machine.Cpuid(leaf, result);
  if (leaf != kExtendedSignatureLeaf) return;
  result->eax = kThirdGenerationSignature;
  result->ebx = kSocketPackage;
}

}  // namespace

// Where the machine is itself a model behind this protocol, we step in front of that.
Status InstallRegisters() {
  auto* existing = FindProtocol<efi::HardwareAccessProtocol>();
  // The old functions are saved before any is replaced, and members not replaced below carry over.
  // The protocol found must not already hold ours, or unmodelled accesses would call themselves
  // without end.
  own_protocol = machine = existing ? *existing : NativeHardware();
  own_protocol.ReadRegister = ReadRegister;
  own_protocol.WriteRegister = WriteRegister;
  own_protocol.Cpuid = Identify;
  // An existing protocol is overwritten in place, so those who already hold its address reach the
  // new functions too.
  if (!existing) return InstallProtocol(own_protocol).status();
  *existing = own_protocol;
  return Status::kSuccess;
}

// Header 0 has no bit and so always counts as driven by pulses. A register value of 0x10 switches
// only header 2. `header` must be below 3.
bool IsHeaderDrivenByVoltage(size_t header) {
  constexpr uint32_t kHeaderBits[] = {0, 1U << 3, 1U << 4};
  return (written[kFanHeaderModes] & kHeaderBits[header]) != 0;
}

}  // namespace velk::board
