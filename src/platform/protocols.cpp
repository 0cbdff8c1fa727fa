#include "platform/protocols.h"

#include "platform/firmware.h"
#include "platform/pool.h"

namespace velk {
namespace {

std::vector<efi::Handle> SearchHandles(efi::LocateSearchType type, const Guid* protocol) {
  size_t count = 0;
  PoolPtr<efi::Handle> handles;
  if (Failed(BootServices().LocateHandleBuffer(type, protocol, nullptr, &count, std::out_ptr(handles)))) return {};
  return {handles.get(), handles.get() + count};
}

}  // namespace

Result<void*> LocateInterface(const Guid& protocol) {
  void* interface = nullptr;
  TRY(BootServices().LocateProtocol(&protocol, nullptr, &interface));
  return interface;
}

Result<void*> HandleInterface(efi::Handle handle, const Guid& protocol) {
  void* interface = nullptr;
  TRY(BootServices().HandleProtocol(handle, &protocol, &interface));
  return interface;
}

std::vector<efi::Handle> HandlesWith(const Guid& protocol) {
  return SearchHandles(efi::LocateSearchType::kByProtocol, &protocol);
}

std::vector<efi::Handle> AllHandles() { return SearchHandles(efi::LocateSearchType::kAllHandles, nullptr); }

Result<efi::Handle> InstallInterface(const Guid& protocol, void* interface, efi::Handle handle) {
  TRY(BootServices().InstallProtocolInterface(&handle, &protocol, efi::InterfaceType::kNative, interface));
  return handle;
}

Status UninstallInterface(const Guid& protocol, void* interface, efi::Handle handle) {
  return BootServices().UninstallProtocolInterface(handle, &protocol, interface);
}

InstalledProtocol& InstalledProtocol::operator=(InstalledProtocol&& other) noexcept {
  Uninstall();
  handle_ = std::exchange(other.handle_, nullptr);
  protocol_ = other.protocol_;
  interface_ = other.interface_;
  return *this;
}

Result<InstalledProtocol> InstalledProtocol::Install(const Guid& protocol, void* interface, efi::Handle handle) {
  InstalledProtocol installed;
  installed.handle_ = TRY(InstallInterface(protocol, interface, handle));
  installed.protocol_ = protocol;
  installed.interface_ = interface;
  return installed;
}

void InstalledProtocol::Uninstall() {
  if (handle_)
    Ignore(UninstallInterface(protocol_, interface_, std::exchange(handle_, nullptr)),
           "nothing more can be done about a release that fails");
}

void SignalEventGroup(const Guid& group) {
  Ignore(InstalledProtocol::Install(group, nullptr), "nobody waits for this signal; listeners only learn later");
}

void ReportStatusCode(efi::StatusCodeType type, uint32_t value) {
  if (auto* listener = FindProtocol<efi::StatusCodeProtocol>())
    Ignore(listener->ReportStatusCode(type, value, 0, nullptr, nullptr),
           "a listener that refuses a code only misses it");
}

}  // namespace velk
