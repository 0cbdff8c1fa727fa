// Finding and installing protocols. A protocol type names its GUID in a static member `kGuid`.
#pragma once

#include <vector>

#include "base/status.h"
#include "uefi/status_code.h"
#include "uefi/types.h"

namespace velk {

Result<void*> LocateInterface(const Guid& protocol);
Result<void*> HandleInterface(efi::Handle handle, const Guid& protocol);

// The firmware's first instance. A success is never null.
template <typename Protocol>
Result<Protocol*> LocateProtocol() {
  void* interface = TRY(LocateInterface(Protocol::kGuid));
  if (!interface) return Status::kNotFound;
  return static_cast<Protocol*>(interface);
}

// The instance on `handle`. A success is never null.
template <typename Protocol>
Result<Protocol*> HandleProtocol(efi::Handle handle) {
  void* interface = TRY(HandleInterface(handle, Protocol::kGuid));
  if (!interface) return Status::kUnsupported;
  return static_cast<Protocol*>(interface);
}

// The same two for optional protocols: null when absent.
template <typename Protocol>
Protocol* FindProtocol() {
  return LocateProtocol<Protocol>().value_or(nullptr);
}
template <typename Protocol>
Protocol* FindProtocol(efi::Handle handle) {
  return HandleProtocol<Protocol>(handle).value_or(nullptr);
}

// Empty when there is none.
std::vector<efi::Handle> HandlesWith(const Guid& protocol);
std::vector<efi::Handle> AllHandles();

// Installs for good, on `handle` or else on a new one, and gives the handle.
Result<efi::Handle> InstallInterface(const Guid& protocol, void* interface, efi::Handle handle = nullptr);
Status UninstallInterface(const Guid& protocol, void* interface, efi::Handle handle);

template <typename Protocol>
Result<efi::Handle> InstallProtocol(Protocol& interface, efi::Handle handle = nullptr) {
  return InstallInterface(Protocol::kGuid, &interface, handle);
}
template <typename Protocol>
Status UninstallProtocol(Protocol& interface, efi::Handle handle) {
  return UninstallInterface(Protocol::kGuid, &interface, handle);
}

// A protocol that stays installed for as long as its owner lives.
class InstalledProtocol {
 public:
  InstalledProtocol() = default;
  InstalledProtocol(InstalledProtocol&& other) noexcept { *this = std::move(other); }
  InstalledProtocol& operator=(InstalledProtocol&& other) noexcept;
  ~InstalledProtocol() { Uninstall(); }

  static Result<InstalledProtocol> Install(const Guid& protocol, void* interface, efi::Handle handle = nullptr);
  template <typename Protocol>
  static Result<InstalledProtocol> Install(Protocol& interface, efi::Handle handle = nullptr) {
    return Install(Protocol::kGuid, &interface, handle);
  }

  void Uninstall();
  efi::Handle handle() const { return handle_; }

 private:
  efi::Handle handle_ = nullptr;
  Guid protocol_{};
  void* interface_ = nullptr;
};

// Wakes everybody who watches for `group`, by installing it on a new handle and removing it at once.
void SignalEventGroup(const Guid& group);

// Does nothing on firmware that has no listener for status codes.
void ReportStatusCode(efi::StatusCodeType type, uint32_t value);

}  // namespace velk
