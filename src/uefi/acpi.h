// ACPI tables, and the protocol through which drivers add their own.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct [[gnu::packed]] AcpiTableHeader {
  std::array<char, 4> signature;
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;  // Makes all bytes of the table add up to 0.
  std::array<char, 6> oem_id;
  std::array<char, 8> oem_table_id;
  uint32_t oem_revision;
  std::array<char, 4> creator_id;
  uint32_t creator_revision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// Tells the operating system where the boot logo is, in memory and on the screen.
struct [[gnu::packed]] BootGraphicsTable {
  static constexpr std::array<char, 4> kSignature = {'B', 'G', 'R', 'T'};

  AcpiTableHeader header;
  uint16_t version;
  uint8_t status;      // Bit 0: the logo is still on the screen.
  uint8_t image_type;  // 0: a BMP file.
  PhysicalAddress image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BootGraphicsTable) == 56 && offsetof(BootGraphicsTable, image_address) == 40);

struct AcpiTableProtocol {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // The firmware publishes a copy.
  Status(EFIAPI* InstallAcpiTable)(AcpiTableProtocol* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* UninstallAcpiTable)(AcpiTableProtocol* self, size_t key);
};

// Lists the published tables, with the keys that withdraw them.
struct AcpiTableListProtocol {
  static constexpr Guid kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  uint32_t versions;
  Status(EFIAPI* GetAcpiTable)(size_t index, const AcpiTableHeader** table, uint32_t* versions, size_t* key);
};

}  // namespace velk::efi
