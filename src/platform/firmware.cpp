#include "platform/firmware.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/protocols.h"

namespace velk {
namespace {

// The image's entry keeps them once, before anything else runs; everything after reads them.
efi::Handle kept_image = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): set once at entry
efi::SystemTable* kept_system_table = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): as above
// What the kept tables' firmware answered for the board's hardware access, asked on first use and forgotten with them.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file writes it
std::optional<const efi::HardwareAccessProtocol*> kept_board_hardware;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file writes it
uint64_t tables_kept = 0;

}  // namespace

void KeepFirmwareTables(efi::Handle image, efi::SystemTable& system_table) {
  kept_image = image;
  kept_system_table = &system_table;
  kept_board_hardware.reset();
  ++tables_kept;
}

uint64_t FirmwareTablesKept() { return tables_kept; }

efi::Handle ImageHandle() { return kept_image; }
efi::SystemTable& SystemTable() { return *kept_system_table; }
efi::BootServices& BootServices() { return *kept_system_table->boot_services; }
efi::RuntimeServices& RuntimeServices() { return *kept_system_table->runtime_services; }

const efi::HardwareAccessProtocol* BoardHardware() {
  if (!kept_board_hardware) kept_board_hardware = FindProtocol<efi::HardwareAccessProtocol>();
  return *kept_board_hardware;
}

void UpdateTableChecksum(efi::TableHeader& header) {
  header.crc32 = 0;
  uint32_t checksum = 0;
  if (Succeeded(BootServices().CalculateCrc32(&header, header.header_size, &checksum))) header.crc32 = checksum;
}

void* FindConfigurationTable(const Guid& guid) {
  const std::span tables{SystemTable().configuration_tables, SystemTable().table_count};
  const auto table = std::ranges::find(tables, guid, &efi::ConfigurationTable::vendor_guid);
  return table == tables.end() ? nullptr : table->vendor_table;
}

const efi::HandoffHob* GetHobList() {
  return static_cast<const efi::HandoffHob*>(FindConfigurationTable(efi::kHobListGuid));
}

Result<efi::Time> GetTime() {
  efi::Time time{};
  TRY(RuntimeServices().GetTime(&time, nullptr));
  return time;
}

}  // namespace velk
