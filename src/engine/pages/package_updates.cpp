#include "engine/pages/package_updates.h"

#include <algorithm>

#include "base/scope.h"
#include "engine/hii_protocols.h"
#include "engine/pages/dynamic_pages.h"
#include "platform/events.h"

namespace velk::engine {
namespace {

using efi::HiiNotifyType;

struct PackageUpdateNode {
  efi::HiiHandle handle;
  // A list that the engine does not know is taken up only when it is new.
  bool is_new = false;
};

std::vector<efi::Handle> registrations;
std::vector<PackageUpdateNode> queue;
bool applying = false;

// What a list holds is read when the update is applied, so a list that came and went again leaves no trace.
Status EFIAPI OnHiiPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*, efi::HiiHandle handle,
                                 HiiNotifyType event) {
  const auto found = std::ranges::find(queue, handle, &PackageUpdateNode::handle);
  PackageUpdateNode& node = found == queue.end() ? queue.emplace_back(handle) : *found;
  node.is_new |= event == HiiNotifyType::kNewPack;
  return Status::kSuccess;
}

// A driver may change its forms from a timer, in the middle of this.
std::vector<PackageUpdateNode> TakeQueue() {
  const ScopedPriority undisturbed{efi::Tpl::kNotify};
  return std::exchange(queue, {});
}

}  // namespace

Status WatchPackageUpdates() {
  TRY(InitHiiProtocols());
  for (const HiiNotifyType event : {HiiNotifyType::kNewPack, HiiNotifyType::kRemovePack, HiiNotifyType::kAddPack}) {
    efi::Handle registration = nullptr;
    TRY(Hii().database->RegisterPackageNotify(Hii().database, efi::HiiPackageType::kForms, nullptr, OnHiiPackageNotify,
                                              event, &registration));
    registrations.push_back(registration);
  }
  return Status::kSuccess;
}

void StopWatchingPackageUpdates() {
  for (efi::Handle registration : std::exchange(registrations, {}))
    Ignore(Hii().database->UnregisterPackageNotify(Hii().database, registration),
           "nothing more can be done about a release that fails");
  queue.clear();
}

void ApplyPackageUpdates() {
  if (queue.empty() || applying) return;
  const ScopedValue once_at_a_time{applying, true};
  for (const PackageUpdateNode& node : TakeQueue()) {
    if (node.is_new || IsKnownPackageList(node.handle)) UpdateDynamicPackage(node.handle);
  }
}

}  // namespace velk::engine
