#include "update/net/service_child.h"

#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk::update {

ServiceChild& ServiceChild::operator=(ServiceChild&& other) noexcept {
  if (this != &other) {
    Ignore(Destroy(), "a child that cannot be destroyed stays with its driver, which owns it");
    binding_ = std::exchange(other.binding_, nullptr);
    child_ = std::exchange(other.child_, nullptr);
    protocol_ = std::exchange(other.protocol_, nullptr);
    interface_ = std::exchange(other.interface_, nullptr);
  }
  return *this;
}

Result<ServiceChild> ServiceChild::Create(efi::Handle device, const Guid& binding, const Guid& protocol) {
  ServiceChild child;
  child.binding_ = static_cast<efi::ServiceBindingProtocol*>(TRY(HandleInterface(device, binding)));
  if (!child.binding_) return Status::kUnsupported;
  TRY(child.binding_->CreateChild(child.binding_, &child.child_));
  if (!child.child_) return Status::kLoadError;
  const Status opened = BootServices().OpenProtocol(child.child_, &protocol, &child.interface_, ImageHandle(),
                                                    child.child_, efi::kOpenByDriver);
  if (Failed(opened) || !child.interface_) {
    child.interface_ = nullptr;
    return Failed(opened) ? opened : Status::kLoadError;
  }
  child.protocol_ = &protocol;
  return child;
}

Status ServiceChild::Destroy() {
  if (!child_) return Status::kSuccess;
  if (interface_) {
    const Status closed = BootServices().CloseProtocol(child_, protocol_, ImageHandle(), child_);
    if (Failed(closed)) {
      LogFailure(u"Network: closing a child's protocol", closed);
      return closed;
    }
    interface_ = nullptr;
  }
  const Status destroyed = binding_->DestroyChild(binding_, std::exchange(child_, nullptr));
  if (Failed(destroyed)) LogFailure(u"Network: destroying a child", destroyed);
  return destroyed;
}

}  // namespace velk::update
