#include "platform/legacy_bios.h"

#include "platform/protocols.h"

namespace velk {

Result<BbsTable> GetBbsTable() {
  auto* bios = TRY(LocateProtocol<efi::LegacyBiosProtocol>());
  uint16_t drive_count = 0;
  void* drives = nullptr;
  uint16_t entry_count = 0;
  efi::BbsEntry* entries = nullptr;
  TRY(bios->GetBbsInfo(bios, &drive_count, &drives, &entry_count, &entries));
  return entries ? BbsTable{entries, entry_count} : BbsTable{};
}

}  // namespace velk
