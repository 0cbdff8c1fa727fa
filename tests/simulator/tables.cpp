#include "simulator/tables.h"

#include "base/bytes.h"
#include "platform/firmware.h"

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

}  // namespace

Tables::Tables() {
  boot_services.header.header_size = sizeof(boot_services);
  boot_services.InstallConfigurationTable = kService<&Tables::InstallConfigurationTable>;
  boot_services.SetWatchdogTimer = kService<&Tables::SetWatchdogTimer>;
  boot_services.ConnectController = ConnectController;
  boot_services.DisconnectController = DisconnectController;
  boot_services.CalculateCrc32 = CalculateCrc32;
  runtime_services.header.header_size = sizeof(runtime_services);
  system = {.header = {.header_size = sizeof(system)},
            .firmware_vendor = u"Simulator",
            .runtime_services = &runtime_services,
            .boot_services = &boot_services};
  Ignore(InstallConfigurationTable(&efi::kHobListGuid, &handoff), "the table list of a fresh machine has room for it");
  KeepFirmwareTables(nullptr, system);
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
