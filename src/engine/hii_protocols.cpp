#include "engine/hii_protocols.h"

#include "platform/protocols.h"

namespace velk::engine {
namespace {

HiiProtocols protocols;
efi::HiiHandle engine_handle = nullptr;

}  // namespace

Status InitHiiProtocols() {
  protocols.font = TRY(LocateProtocol<efi::HiiFontProtocol>());
  protocols.database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  protocols.string = TRY(LocateProtocol<efi::HiiStringProtocol>());
  if (!protocols.routing) protocols.routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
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

}  // namespace velk::engine
