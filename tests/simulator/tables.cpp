#include "simulator/tables.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk::sim {
namespace {

Status EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* checksum) {
  constexpr uint32_t kPolynomial = 0xEDB88320;
  if (!data || size == 0) return Status::kInvalidParameter;
  uint32_t remainder = UINT32_MAX;
  for (const std::byte byte : BytesAt(data, size)) {
    remainder ^= std::to_integer<uint32_t>(byte);
    for (int bit = 0; bit < 8; ++bit) remainder = (remainder >> 1) ^ (remainder & 1 ? kPolynomial : 0);
  }
  *checksum = ~remainder;
  return Status::kSuccess;
}

// Every simulated device is connected from the start, so no driver is ever left to connect.
Status EFIAPI ConnectController(efi::Handle, efi::Handle*, const efi::DevicePathProtocol*, efi::Boolean) {
  return Status::kNotFound;
}
Status EFIAPI DisconnectController(efi::Handle, efi::Handle, efi::Handle) { return Status::kSuccess; }

// The whole of memory is one block, and its map never changes.
struct MemoryDescriptor {
  efi::MemoryType type;
  efi::PhysicalAddress physical_start;
  uint64_t virtual_start;
  uint64_t pages;
  uint64_t attributes;
};
constexpr uint32_t kMemoryDescriptorVersion = 1;
constexpr size_t kMapKey = 1;
constexpr uint64_t kMemoryPages = (uint64_t{256} << 20) / 4096;
constexpr uint64_t kWriteBack = 0x8;

Status EFIAPI GetMemoryMap(size_t* size, void* map, size_t* key, size_t* descriptor_size, uint32_t* version) {
  if (!size || !key || !descriptor_size || !version) return Status::kInvalidParameter;
  const bool fits = *size >= sizeof(MemoryDescriptor);
  *size = sizeof(MemoryDescriptor);
  *descriptor_size = sizeof(MemoryDescriptor);
  *version = kMemoryDescriptorVersion;
  if (!fits) return Status::kBufferTooSmall;
  if (!map) return Status::kInvalidParameter;
  const MemoryDescriptor whole{efi::MemoryType::kConventional, 0, 0, kMemoryPages, kWriteBack};
  std::memcpy(map, &whole, sizeof(whole));
  *key = kMapKey;
  return Status::kSuccess;
}

// Boot services go on working afterwards, which is as far as a test can follow.
Status EFIAPI ExitBootServices(efi::Handle image, size_t key) {
  if (!image || key != kMapKey) return Status::kInvalidParameter;
  SignalEventGroup(efi::kExitBootServicesGroup);
  return Status::kSuccess;
}

Status EFIAPI GetNextMonotonicCount(uint64_t* count) {
  if (!count) return Status::kInvalidParameter;
  *count = Tables::Current().monotonic_count++;
  return Status::kSuccess;
}

Status EFIAPI GetNextHighMonotonicCount(uint32_t* high) {
  constexpr int kLowBits = 32;
  if (!high) return Status::kInvalidParameter;
  uint64_t& count = Tables::Current().monotonic_count;
  count = ((count >> kLowBits) + 1) << kLowBits;
  *high = static_cast<uint32_t>(count >> kLowBits);
  return Status::kSuccess;
}

struct Interface {
  const Guid* protocol;
  void* interface;
};

// The pairs of protocol and interface up to the first null protocol.
std::vector<Interface> InterfacesOf(__builtin_ms_va_list& arguments) {
  std::vector<Interface> interfaces;
  while (const auto* protocol = __builtin_va_arg(arguments, const Guid*)) {
    interfaces.push_back({protocol, __builtin_va_arg(arguments, void*)});
  }
  return interfaces;
}

// All or none.
Status InstallAll(efi::Handle* handle, const std::vector<Interface>& interfaces) {
  for (size_t done = 0; done < interfaces.size(); ++done) {
    const Status status = BootServices().InstallProtocolInterface(
        handle, interfaces[done].protocol, efi::InterfaceType::kNative, interfaces[done].interface);
    if (Succeeded(status)) continue;
    while (done-- > 0)
      Ignore(BootServices().UninstallProtocolInterface(*handle, interfaces[done].protocol, interfaces[done].interface),
             "undoing what was just installed cannot fail");
    return status;
  }
  return Status::kSuccess;
}

Status UninstallAll(efi::Handle handle, const std::vector<Interface>& interfaces) {
  for (size_t done = 0; done < interfaces.size(); ++done) {
    const Status status =
        BootServices().UninstallProtocolInterface(handle, interfaces[done].protocol, interfaces[done].interface);
    if (Succeeded(status)) continue;
    while (done-- > 0) {
      Ignore(BootServices().InstallProtocolInterface(&handle, interfaces[done].protocol, efi::InterfaceType::kNative,
                                                     interfaces[done].interface),
             "putting back what was just removed cannot fail");
    }
    return Status::kInvalidParameter;
  }
  return Status::kSuccess;
}

Status EFIAPI InstallMultipleProtocolInterfaces(efi::Handle* handle, ...) {
  if (!handle) return Status::kInvalidParameter;
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const std::vector<Interface> interfaces = InterfacesOf(arguments);
  __builtin_ms_va_end(arguments);
  return InstallAll(handle, interfaces);
}

Status EFIAPI UninstallMultipleProtocolInterfaces(efi::Handle handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const std::vector<Interface> interfaces = InterfacesOf(arguments);
  __builtin_ms_va_end(arguments);
  return UninstallAll(handle, interfaces);
}

void EFIAPI CopyMemory(void* destination, const void* source, size_t length) {
  std::memmove(destination, source, length);
}
void EFIAPI SetMemory(void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); }

// Nothing runs in virtual mode, so addresses stay as they are.
Status EFIAPI SetVirtualAddressMap(size_t, size_t, uint32_t, void*) { return Status::kUnsupported; }
Status EFIAPI ConvertPointer(size_t, void** address) { return address ? Status::kSuccess : Status::kInvalidParameter; }

// There is no capsule to update the firmware with.
Status EFIAPI UpdateCapsule(void**, size_t, efi::PhysicalAddress) { return Status::kUnsupported; }
Status EFIAPI QueryCapsuleCapabilities(void**, size_t, uint64_t*, efi::ResetType*) { return Status::kUnsupported; }

}  // namespace

Tables::Tables() {
  boot_services.header.header_size = sizeof(boot_services);
  boot_services.InstallConfigurationTable = kService<&Tables::InstallConfigurationTable>;
  boot_services.SetWatchdogTimer = kService<&Tables::SetWatchdogTimer>;
  boot_services.ConnectController = ConnectController;
  boot_services.DisconnectController = DisconnectController;
  boot_services.CalculateCrc32 = CalculateCrc32;
  boot_services.GetMemoryMap = GetMemoryMap;
  boot_services.ExitBootServices = ExitBootServices;
  boot_services.GetNextMonotonicCount = GetNextMonotonicCount;
  boot_services.InstallMultipleProtocolInterfaces = InstallMultipleProtocolInterfaces;
  boot_services.UninstallMultipleProtocolInterfaces = UninstallMultipleProtocolInterfaces;
  boot_services.CopyMem = CopyMemory;
  boot_services.SetMem = SetMemory;
  runtime_services.header.header_size = sizeof(runtime_services);
  runtime_services.SetVirtualAddressMap = SetVirtualAddressMap;
  runtime_services.ConvertPointer = ConvertPointer;
  runtime_services.GetNextHighMonotonicCount = GetNextHighMonotonicCount;
  runtime_services.UpdateCapsule = UpdateCapsule;
  runtime_services.QueryCapsuleCapabilities = QueryCapsuleCapabilities;
  system = {.header = {.header_size = sizeof(system)},
            .firmware_vendor = u"Simulator",
            .runtime_services = &runtime_services,
            .boot_services = &boot_services};
  hobs.capsules.fill({.header = {efi::HobType::kUnused, sizeof(efi::CapsuleHob), 0}});
  Ignore(InstallConfigurationTable(&efi::kHobListGuid, &hobs), "the table list of a fresh machine has room for it");
  KeepFirmwareTables(nullptr, system);
}

void Tables::AddCapsule(Bytes capsule) {
  const auto free = std::ranges::find(hobs.capsules, efi::HobType::kUnused,
                                      [](const efi::CapsuleHob& hob) { return hob.header.type; });
  Require(free != hobs.capsules.end(), "the simulated hand-off list has room for four capsules");
  *free = {.header = {efi::HobType::kUefiCapsule, sizeof(efi::CapsuleHob), 0},
           .base = reinterpret_cast<efi::PhysicalAddress>(capsule.data()),
           .length = capsule.size()};
}

Status Tables::InstallConfigurationTable(const Guid* guid, void* table) {
  const size_t removed =
      std::erase_if(configuration_, [guid](const auto& entry) { return entry.vendor_guid == *guid; });
  if (table) configuration_.push_back({*guid, table});
  system.table_count = configuration_.size();
  system.configuration_tables = configuration_.data();
  return table || removed != 0 ? Status::kSuccess : Status::kNotFound;
}

Status Tables::SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  watchdog_seconds = seconds;
  return Status::kSuccess;
}

}  // namespace velk::sim
