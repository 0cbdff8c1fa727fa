// One child of a network service on a device, with its protocol opened by this driver.
#pragma once

#include <utility>

#include "base/status.h"
#include "uefi/network.h"

namespace velk::update {

class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(ServiceChild&& other) noexcept { *this = std::move(other); }
  ServiceChild& operator=(ServiceChild&& other) noexcept;
  ~ServiceChild() { Ignore(Destroy(), "a child that cannot be destroyed stays with its driver, which owns it"); }

  // `binding` names the service binding's GUID, `protocol` the child's own.
  static Result<ServiceChild> Create(efi::Handle device, const Guid& binding, const Guid& protocol);
  template <typename Binding, typename Protocol>
  static Result<ServiceChild> Create(efi::Handle device) {
    return Create(device, Binding::kGuid, Protocol::kGuid);
  }

  // Closes the protocol, then destroys the child; a failure to close leaves the child alone.
  Status Destroy();

  template <typename Protocol>
  Protocol& get() const {
    return *static_cast<Protocol*>(interface_);
  }
  efi::Handle handle() const { return child_; }

 private:
  efi::ServiceBindingProtocol* binding_ = nullptr;
  efi::Handle child_ = nullptr;
  const Guid* protocol_ = nullptr;
  void* interface_ = nullptr;
};

}  // namespace velk::update
