#include "board/qemu_loader.h"

#include <string_view>

#include "board/kept_choices.h"
#include "board/stock_logo.h"
#include "board/stock_options.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "uefi/board/debug_log.h"
#include "uefi/dxe_services.h"

namespace velk::board {
namespace {

constexpr uint16_t kDebugConsolePort = 0x402;

void EFIAPI WriteToDebugConsole(const char* ascii) {
  for (const char character : std::string_view{ascii}) NativeHardware().WritePort(kDebugConsolePort, character);
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::DebugLogProtocol debug_console{WriteToDebugConsole};

// The firmware reads a volume in place from then on, so it gets pages of its own for good.
Result<MutableBytes> CopyToPages(Bytes bytes) {
  const size_t pages = (bytes.size() + efi::kPageSize - 1) / efi::kPageSize;
  efi::PhysicalAddress address = 0;
  TRY(BootServices().AllocatePages(efi::AllocateType::kAnyPages, efi::MemoryType::kBootServicesData, pages, &address));
  const MutableBytes copy = MutableBytesAt(reinterpret_cast<void*>(address), bytes.size());
  CopyBytes(copy, bytes);
  return copy;
}

Status PublishVolume(Bytes volume) {
  const auto* services = static_cast<efi::DxeServices*>(FindConfigurationTable(efi::DxeServices::kGuid));
  if (!services) return Status::kUnsupported;
  const MutableBytes copy = TRY(CopyToPages(volume));
  efi::Handle handle = nullptr;
  return services->ProcessFirmwareVolume(copy.data(), copy.size(), &handle);
}

}  // namespace

Status PrepareQemu(efi::Handle image, efi::SystemTable& system_table, Bytes volume) {
  KeepFirmwareTables(image, system_table);
  TRY(InstallProtocol(debug_console));
  TRY(RestoreKeptChoices());
  TRY(RemoveStockBootOptions());
  TRY(HideStockLogoTable());
  return PublishVolume(volume);
}

}  // namespace velk::board
