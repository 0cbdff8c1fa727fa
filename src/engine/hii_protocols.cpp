#include "engine/hii_protocols.h"

#include "platform/device_path.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"

namespace velk::engine {
namespace {

// The firmware's, for as long as the driver is loaded. Only the functions below set them; the rest of the engine reads.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): located by this file alone, read through Hii()
HiiProtocols protocols;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): its own list, added and removed here alone
efi::HiiHandle engine_handle = nullptr;
// The tables kept when the routing protocol was found: it is located only until it has once been found on them.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written by InitHiiProtocols alone
uint64_t routing_found_on = 0;

Result<std::u16string> DevicePathToTextString(efi::HiiHandle handle) {
  const DevicePath path = TRY(DevicePath::OfHandle(TRY(GetHiiDriverHandle(handle))));
  const PoolPtr<char16_t> text{
      TRY(LocateProtocol<efi::DevicePathToTextProtocol>())->ConvertDevicePathToText(path.get(), false, false)};
  if (!text) return Status::kOutOfResources;
  return std::u16string{text.get()};
}

}  // namespace

Status InitHiiProtocols() {
  protocols.font = TRY(LocateProtocol<efi::HiiFontProtocol>());
  protocols.database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  protocols.string = TRY(LocateProtocol<efi::HiiStringProtocol>());
  if (protocols.routing && routing_found_on == FirmwareTablesKept()) return Status::kSuccess;
  protocols.routing = nullptr;
  protocols.routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
  routing_found_on = FirmwareTablesKept();
  return Status::kSuccess;
}

const HiiProtocols& Hii() { return protocols; }

Status RegisterEngineStrings(efi::Handle image) {
  const auto* list = TRY(HandleProtocol<efi::HiiPackageListHeader>(image));
  const auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  return database->NewPackageList(database, list, nullptr, &engine_handle);
}

void UnregisterEngineStrings() {
  const auto* database = FindProtocol<efi::HiiDatabaseProtocol>();
  if (database && engine_handle)
    Ignore(database->RemovePackageList(database, engine_handle), "nothing more can be done about a release that fails");
  engine_handle = nullptr;
}

efi::HiiHandle EngineHiiHandle() { return engine_handle; }

Result<efi::Handle> GetHiiDriverHandle(efi::HiiHandle handle) {
  TRY(InitHiiProtocols());
  efi::Handle driver = nullptr;
  TRY(protocols.database->GetPackageListHandle(protocols.database, handle, &driver));
  return driver;
}

Result<efi::HiiConfigAccessProtocol*> GetConfigAccess(efi::HiiHandle handle) {
  return HandleProtocol<efi::HiiConfigAccessProtocol>(TRY(GetHiiDriverHandle(handle)));
}

std::optional<std::u16string> GetHiiHandleDevicePathText(efi::HiiHandle handle) {
  auto text = DevicePathToTextString(handle);
  return text ? std::optional{*std::move(text)} : std::nullopt;
}

}  // namespace velk::engine
