/*
 * Keeps the handle database as a list of entries, one for each pair of handle and protocol, and
 * serves the boot services that work on it. A handle is only a number that entries share, so it
 * exists as long as an entry carries it. Install and reinstall both go through Announce, which
 * gives the entry a new serial and signals the matching watches; NextUnseen compares serials to
 * tell what a watch has not been given yet. The other lookups go through Find, for one handle, or
 * Search, for many.
 */
#include "simulator/handles.h"

#include <algorithm>

#include "platform/pool.h"
#include "simulator/memory.h"
#include "simulator/scheduler.h"

namespace velk::sim {
namespace {

// The caller gets a copy in pool memory, which is the caller's to free, so later changes to the
// database do not show in it.
template <typename T>
Status HandOut(const std::vector<T>& values, T** block, size_t* count) {
  *block = Memory::Current().CopyToPool(std::span{values});
  *count = values.size();
  return Status::kSuccess;
}

}  // namespace

Handles::Handles(efi::BootServices& services) {
  services.InstallProtocolInterface = kService<&Handles::InstallProtocolInterface>;
  services.ReinstallProtocolInterface = kService<&Handles::ReinstallProtocolInterface>;
  services.UninstallProtocolInterface = kService<&Handles::UninstallProtocolInterface>;
  services.HandleProtocol = kService<&Handles::HandleProtocol>;
  services.OpenProtocol = kService<&Handles::OpenProtocol>;
  services.CloseProtocol = kService<&Handles::CloseProtocol>;
  services.OpenProtocolInformation = kService<&Handles::OpenProtocolInformation>;
  services.ProtocolsPerHandle = kService<&Handles::ProtocolsPerHandle>;
  services.RegisterProtocolNotify = kService<&Handles::RegisterProtocolNotify>;
  services.LocateProtocol = kService<&Handles::LocateProtocol>;
  services.LocateHandle = kService<&Handles::LocateHandle>;
  services.LocateHandleBuffer = kService<&Handles::LocateHandleBuffer>;
  services.LocateDevicePath = kService<&Handles::LocateDevicePath>;
}

// A null handle gets the next number: the first is 1, and a number is not given out again after
// Remove. A handle that is passed in gains one more entry.
efi::Handle Handles::Install(const Guid& protocol, void* interface, efi::Handle handle) {
  if (!handle) handle = reinterpret_cast<efi::Handle>(++last_handle_);
  Require(!Find(handle, protocol), "the handle already carries this protocol");
  Announce(entries_.emplace_back(handle, protocol, interface));
  return handle;
}

// The copy in paths_ backs the installed interface. It stays there until the database goes, even
// after Remove.
efi::Handle Handles::AddDevice(const DevicePath& path) {
  return Install(*const_cast<efi::DevicePathProtocol*>(paths_.emplace_back(path).get()));
}

// No watch is signalled, and the interfaces themselves are not freed; only the entries go, with
// their records of users.
void Handles::Remove(efi::Handle handle) {
  entries_.remove_if([handle](const Entry& entry) { return entry.handle == handle; });
}

size_t Handles::CountOf(const Guid& protocol) const { return std::ranges::count(entries_, protocol, &Entry::protocol); }

Status Handles::InstallProtocolInterface(efi::Handle* handle, const Guid* protocol, efi::InterfaceType,
                                         void* interface) {
  // Announce raises the priority to kNotify, and a raise can only go up, so a caller must not
  // already be above that level.
  Scheduler::Current().RequireAtMost(efi::Tpl::kNotify);
  if (!handle || !protocol) return Status::kInvalidParameter;
  // A handle that is passed in must already carry some other protocol: the call can extend a
  // handle but not invent one. Null asks for a new handle.
  if (*handle && (Find(*handle, *protocol) || Missing(*handle) == Status::kInvalidParameter))
    return Status::kInvalidParameter;
  // Asked only after the arguments have passed, so a refused call does not count towards a planned
  // failure.
  if (install_failure.FailsNow()) return Status::kOutOfResources;
  *handle = Install(*protocol, interface, *handle);
  return Status::kSuccess;
}

Status Handles::ReinstallProtocolInterface(efi::Handle handle, const Guid* protocol, void* old_one, void* new_one) {
  Entry* entry = Find(handle, *protocol);
  if (!entry || entry->interface != old_one) return Status::kNotFound;
  entry->interface = new_one;
  // The new serial makes the entry unseen again for watches that were already given it. Its place
  // in the list and its users stay as they were.
  Announce(*entry);
  return Status::kSuccess;
}

Status Handles::UninstallProtocolInterface(efi::Handle handle, const Guid* protocol, void* interface) {
  const Entry* entry = Find(handle, *protocol);
  if (!entry || entry->interface != interface) return Status::kNotFound;
  // Comparing addresses takes out exactly the entry that was found. The record of its users goes
  // with it, and the handle ends with its last entry.
  entries_.remove_if([entry](const Entry& other) { return &other == entry; });
  return Status::kSuccess;
}

Status Handles::HandleProtocol(efi::Handle handle, const Guid* protocol, void** interface) {
  return OpenProtocol(handle, protocol, interface, nullptr, nullptr, efi::kOpenByHandleProtocol);
}

Status Handles::OpenProtocol(efi::Handle handle, const Guid* protocol, void** interface, efi::Handle agent,
                             efi::Handle controller, uint32_t attributes) {
  Entry* entry = Find(handle, *protocol);
  if (!entry) return Missing(handle);
  // A test open leaves *interface alone, so the caller may pass null for it.
  if (attributes != efi::kOpenTestProtocol) *interface = entry->interface;
  // In UEFI the attributes are rising bits: opens by child controller, by driver and exclusive
  // (0x08, 0x10, 0x20) are recorded, the lower ones are not, so what HandleProtocol opens needs no
  // close. A repeated open adds a second record with a count of 1 rather than raising the first.
  if (attributes >= efi::kOpenByChildController) entry->users.push_back({agent, controller, attributes, 1});
  return Status::kSuccess;
}

Status Handles::CloseProtocol(efi::Handle handle, const Guid* protocol, efi::Handle agent, efi::Handle controller) {
  Entry* entry = Find(handle, *protocol);
  const auto matches = [&](const auto& user) {
    return user.agent_handle == agent && user.controller_handle == controller;
  };
  // Drops all records of this agent and controller at once, whatever their attributes. A missing
  // entry and an entry without such a record give the same answer.
  return entry && std::erase_if(entry->users, matches) != 0 ? Status::kSuccess : Status::kNotFound;
}

Status Handles::OpenProtocolInformation(efi::Handle handle, const Guid* protocol,
                                        efi::OpenProtocolInformationEntry** entries, size_t* count) {
  const Entry* entry = Find(handle, *protocol);
  // An entry that nobody has open still answers with success, and with a count of 0.
  return entry ? HandOut(entry->users, entries, count) : Status::kNotFound;
}

Status Handles::ProtocolsPerHandle(efi::Handle handle, Guid*** protocols, size_t* count) {
  std::vector<Guid*> found;
  for (Entry& entry : entries_) {
    // These are the addresses of the GUIDs inside the entries, not copies; each is good until its
    // entry is removed.
    if (entry.handle == handle) found.push_back(&entry.protocol);
  }
  return found.empty() ? Status::kInvalidParameter : HandOut(found, protocols, count);
}

// The registration is the address of the new watch, which NextUnseen casts back. The watch starts
// at serial 0, below that of any announced entry, so entries installed earlier count as unseen
// too.
Status Handles::RegisterProtocolNotify(const Guid* protocol, efi::Event event, void** registration) {
  if (!protocol || !event || !registration) return Status::kInvalidParameter;
  if (register_notify_failure.FailsNow()) return Status::kOutOfResources;
  *registration = &watches_.emplace_back(*protocol, event, 0);
  return Status::kSuccess;
}

Status Handles::LocateProtocol(const Guid* protocol, void* registration, void** interface) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kNotify);
  const auto first = std::ranges::find(entries_, *protocol, &Entry::protocol);
  // With a registration the watch moves on, so the same call gives another answer next time;
  // without one it is the oldest entry of the protocol.
  const Entry* entry = registration ? NextUnseen(registration) : first == entries_.end() ? nullptr : &*first;
  *interface = entry ? entry->interface : nullptr;
  return entry ? Status::kSuccess : Status::kNotFound;
}

Status Handles::LocateHandle(efi::LocateSearchType type, const Guid* protocol, void* key, size_t* size,
                             efi::Handle* handles) {
  const std::vector<efi::Handle> found = Search(type, protocol, key);
  return found.empty() ? Status::kNotFound : AnswerSized(std::as_bytes(std::span{found}), size, handles);
}

Status Handles::LocateHandleBuffer(efi::LocateSearchType type, const Guid* protocol, void* key, size_t* count,
                                   efi::Handle** handles) {
  const std::vector<efi::Handle> found = Search(type, protocol, key);
  return found.empty() ? Status::kNotFound : HandOut(found, handles, count);
}

// The longest device path that begins the wanted one wins, and *path moves on to what is left. A
// handle's path is counted with its end node of 4 bytes, which is taken off again: a match of 28
// bytes moves *path by 24. Without a match both outputs stay as they were.
Status Handles::LocateDevicePath(const Guid* protocol, const efi::DevicePathProtocol** path, efi::Handle* device) {
  const DevicePath wanted = TRY(DevicePath::CopyOf(*path));
  size_t longest = 0;
  for (efi::Handle handle : Search(efi::LocateSearchType::kByProtocol, protocol, nullptr)) {
    const auto own = DevicePath::OfHandle(handle);
    // Of two equally long paths the first one found is kept.
    if (!own || !wanted.StartsWith(*own) || own->bytes().size() <= longest) continue;
    longest = own->bytes().size();
    *device = handle;
  }
  if (longest == 0) return Status::kNotFound;
  *path = reinterpret_cast<const efi::DevicePathProtocol*>(reinterpret_cast<const std::byte*>(*path) + longest -
                                                           sizeof(efi::DevicePathProtocol));
  return Status::kSuccess;
}

Handles::Entry* Handles::Find(efi::Handle handle, const Guid& protocol) {
  for (Entry& entry : entries_) {
    if (entry.handle == handle && entry.protocol == protocol) return &entry;
  }
  return nullptr;
}

// Takes the first entry of the protocol with a serial above the mark, and moves the mark there.
// With one entry of serial 7 and a mark of 4, the first call gives it and the next gives null.
Handles::Entry* Handles::NextUnseen(void* registration) {
  Watch& watch = *static_cast<Watch*>(registration);
  for (Entry& entry : entries_) {
    if (entry.protocol != watch.protocol || entry.serial <= watch.last_serial_seen) continue;
    watch.last_serial_seen = entry.serial;
    return &entry;
  }
  return nullptr;
}

// Why `handle` lacks a protocol: it is no handle at all, or it only has others.
Status Handles::Missing(efi::Handle handle) const {
  return std::ranges::contains(entries_, handle, &Entry::handle) ? Status::kUnsupported : Status::kInvalidParameter;
}

std::vector<efi::Handle> Handles::Search(efi::LocateSearchType type, const Guid* protocol, void* key) {
  if (type == efi::LocateSearchType::kByRegisterNotify) {
    const Entry* entry = NextUnseen(key);
    return entry ? std::vector{entry->handle} : std::vector<efi::Handle>{};
  }
  std::vector<efi::Handle> found;
  for (const Entry& entry : entries_) {
    const bool wanted = type == efi::LocateSearchType::kAllHandles || entry.protocol == *protocol;
    // The list has an entry for each protocol, so a handle with three of them would turn up three
    // times under kAllHandles.
    if (wanted && !std::ranges::contains(found, entry.handle)) found.push_back(entry.handle);
  }
  return found;
}

void Handles::Announce(Entry& entry) {
  history_.push_back(entry.protocol);
  // The history only grows, so serials start at 1, rise and are never shared; 0 is left to mean
  // that nothing was seen.
  entry.serial = history_.size();
  Scheduler& scheduler = Scheduler::Current();
  // At kNotify the notification functions wait until the level is restored. Otherwise one could
  // register a new watch while the loop below is still walking through watches_.
  const efi::Tpl previous = scheduler.RaiseTPL(efi::Tpl::kNotify);
  for (const Watch& watch : watches_) {
    // Watches are not taken out when their event is closed, so those are passed over here.
    if (watch.protocol == entry.protocol && scheduler.IsOpen(watch.event))
      Ignore(scheduler.SignalEvent(watch.event), "an event that cannot be signalled has no listener left");
  }
  scheduler.RestoreTPL(previous);
}

}  // namespace velk::sim
