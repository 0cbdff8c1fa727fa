#include "board/stock_logo.h"

#include "base/bytes.h"
#include "platform/events.h"
#include "platform/protocols.h"
#include "uefi/acpi.h"
#include "uefi/board/event_groups.h"

namespace velk::board {
namespace {

// The driver's table never says that its logo is still on the screen.
bool IsStockLogo(const efi::AcpiTableHeader& header) {
  const auto table = ReadAt<efi::BootGraphicsTable>(BytesAt(&header, header.length), 0);
  return table && header.signature == efi::BootGraphicsTable::kSignature && table->status != 0;
}

void EFIAPI WithdrawStockLogo(efi::Event /*event*/, void* /*context*/) {
  const auto* list = FindProtocol<efi::AcpiTableListProtocol>();
  auto* tables = FindProtocol<efi::AcpiTableProtocol>();
  if (!list || !tables) return;
  const efi::AcpiTableHeader* table = nullptr;
  uint32_t versions = 0;
  size_t key = 0;
  for (size_t index = 0; Succeeded(list->GetAcpiTable(index, &table, &versions, &key)); ++index) {
    if (IsStockLogo(*table))
      return Ignore(tables->UninstallAcpiTable(tables, key), "a logo table that stays only shows the stock logo");
  }
}

}  // namespace

Status HideStockLogoTable() {
  TRY(Event::WatchProtocol(efi::kImageStartsGroup, WithdrawStockLogo)).Release();
  return Status::kSuccess;
}

}  // namespace velk::board
