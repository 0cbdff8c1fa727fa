#include "engine/pages/package_updates.h"

#include <algorithm>

#include "base/scope.h"
#include "engine/hii_protocols.h"
#include "engine/pages/dynamic_pages.h"
#include "engine/pages/pages_state.h"
#include "platform/events.h"

namespace velk::engine {
namespace {

using efi::HiiNotifyType;

// What a list holds is read when the update is applied, so a list that came and went again leaves no trace. Outside a
// run nothing is noted.
Status EFIAPI OnHiiPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*, efi::HiiHandle handle,
                                 HiiNotifyType event) {
  PagesState* pages = OpenPagesState();
  if (!pages) return Status::kSuccess;
  std::vector<PackageUpdateNode>& queue = pages->package_updates.queue;
  const auto found = std::ranges::find(queue, handle, &PackageUpdateNode::handle);
  PackageUpdateNode& node = found == queue.end() ? queue.emplace_back(handle) : *found;
  node.is_new |= event == HiiNotifyType::kNewPack;
  return Status::kSuccess;
}

// A driver may change its forms from a timer, in the middle of this.
std::vector<PackageUpdateNode> TakeQueue(PackageUpdateState& updates) {
  const ScopedPriority undisturbed{efi::Tpl::kNotify};
  return std::exchange(updates.queue, {});
}

void StopWatching(PackageUpdateState& updates) {
  for (efi::Handle registration : std::exchange(updates.registrations, {}))
    Ignore(Hii().database->UnregisterPackageNotify(Hii().database, registration),
           "nothing more can be done about a release that fails");
  updates.queue.clear();
}

}  // namespace

PackageUpdateState::~PackageUpdateState() { StopWatching(*this); }

Status WatchPackageUpdates(PackageUpdateState& updates) {
  TRY(InitHiiProtocols());
  for (const HiiNotifyType event : {HiiNotifyType::kNewPack, HiiNotifyType::kRemovePack, HiiNotifyType::kAddPack}) {
    efi::Handle registration = nullptr;
    TRY(Hii().database->RegisterPackageNotify(Hii().database, efi::HiiPackageType::kForms, nullptr, OnHiiPackageNotify,
                                              event, &registration));
    updates.registrations.push_back(registration);
  }
  return Status::kSuccess;
}

void StopWatchingPackageUpdates() {
  if (PagesState* pages = OpenPagesState()) StopWatching(pages->package_updates);
}

void ApplyPackageUpdates() {
  PagesState* pages = OpenPagesState();
  if (!pages) return;
  PackageUpdateState& updates = pages->package_updates;
  if (updates.queue.empty() || updates.applying) return;
  const ScopedValue once_at_a_time{updates.applying, true};
  for (const PackageUpdateNode& node : TakeQueue(updates)) {
    if (node.is_new || IsKnownPackageList(node.handle)) UpdateDynamicPackage(node.handle);
  }
}

bool PackageUpdatesPending() {
  const PagesState* pages = OpenPagesState();
  return pages && !pages->package_updates.queue.empty();
}

}  // namespace velk::engine
