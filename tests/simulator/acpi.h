// The firmware's ACPI table protocol.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "platform/protocols.h"
#include "uefi/acpi.h"

namespace velk::sim {

// Installed for as long as it lives.
class AcpiTables : private efi::AcpiTableProtocol {
 public:
  AcpiTables();

  // Copies of the published tables that have `signature`.
  std::vector<std::vector<std::byte>> Find(std::string_view signature) const;

  // What the two members answer, without acting, while it is a failure.
  Status install_fault = Status::kSuccess;
  Status uninstall_fault = Status::kSuccess;

 private:
  static Status EFIAPI Install(efi::AcpiTableProtocol* self, const void* table, size_t size, size_t* key);
  static Status EFIAPI Uninstall(efi::AcpiTableProtocol* self, size_t key);

  std::map<size_t, std::vector<std::byte>> tables_;
  size_t last_key_ = 0;
  InstalledProtocol installed_;
};

}  // namespace velk::sim
