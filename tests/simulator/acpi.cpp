#include "simulator/acpi.h"

#include <algorithm>

#include "base/bytes.h"

namespace velk::sim {

AcpiTables::AcpiTables()
    : efi::AcpiTableProtocol{.InstallAcpiTable = Install, .UninstallAcpiTable = Uninstall},
      installed_{*InstalledProtocol::Install<efi::AcpiTableProtocol>(*this)} {}

std::vector<std::vector<std::byte>> AcpiTables::Find(std::string_view signature) const {
  std::vector<std::vector<std::byte>> found;
  for (const auto& [key, table] : tables_) {
    if (std::ranges::starts_with(table, std::as_bytes(std::span{signature}))) found.push_back(table);
  }
  return found;
}

Status AcpiTables::Install(efi::AcpiTableProtocol* self, const void* table, size_t size, size_t* key) {
  auto& acpi = static_cast<AcpiTables&>(*self);
  TRY(acpi.install_fault);
  const Bytes bytes = BytesAt(table, size);
  const Result<efi::AcpiTableHeader> header = ReadAt<efi::AcpiTableHeader>(bytes, 0);
  if (!header || header->length != size) return Status::kInvalidParameter;
  *key = ++acpi.last_key_;
  acpi.tables_[*key].assign(bytes.begin(), bytes.end());
  return Status::kSuccess;
}

Status AcpiTables::Uninstall(efi::AcpiTableProtocol* self, size_t key) {
  auto& acpi = static_cast<AcpiTables&>(*self);
  TRY(acpi.uninstall_fault);
  return acpi.tables_.erase(key) != 0 ? Status::kSuccess : Status::kNotFound;
}

}  // namespace velk::sim
