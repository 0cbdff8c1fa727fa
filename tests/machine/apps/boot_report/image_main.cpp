// A boot target that logs which option started it and the logo that ACPI shows it, and then keeps the machine.
#include "platform/image_main.h"

#include "graphics/decoders/bmp.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/variables.h"
#include "uefi/acpi.h"

namespace velk {
namespace {

constexpr Guid kAcpiRoot = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr size_t kTableListOffset = 24;

template <typename T>
T ValueAt(uint64_t address) {
  return *ReadAt<T>(BytesAt(reinterpret_cast<const void*>(address), sizeof(T)), 0);
}

void ReportLogo(const efi::BootGraphicsTable& table) {
  const auto image = ValueAt<graphics::BmpHeader>(table.image_address);
  DebugPrint(u"logo: sum %d, signature %x, %d x %d at %d, %d", ByteSum(BytesOf(table)), uint16_t{image.signature},
             uint32_t{image.width}, uint32_t{image.height}, uint32_t{table.image_x}, uint32_t{table.image_y});
}

void ReportTables() {
  const auto list = ValueAt<uint64_t>(reinterpret_cast<uint64_t>(FindConfigurationTable(kAcpiRoot)) + kTableListOffset);
  const uint64_t end = list + ValueAt<efi::AcpiTableHeader>(list).length;
  for (uint64_t entry = list + sizeof(efi::AcpiTableHeader); entry < end; entry += sizeof(entry)) {
    const auto table = ValueAt<efi::BootGraphicsTable>(ValueAt<uint64_t>(entry));
    if (table.header.signature == efi::BootGraphicsTable::kSignature) ReportLogo(table);
  }
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  KeepFirmwareTables(image, *system_table);
  ReportTables();
  DebugPrint(u"booted as %d", TRY(ReadVariableAs<uint16_t>({u"BootCurrent"})));
  while (true) Stall(Seconds(1));
}

}  // namespace velk
