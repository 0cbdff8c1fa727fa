// The handle database, with protocol notifications and the record of who has opened what.
#pragma once

#include <deque>
#include <list>
#include <vector>

#include "platform/device_path.h"
#include "simulator/device.h"
#include "uefi/boot_services.h"

namespace velk::sim {

// Must exist before any device that installs a protocol when it is made, as Hardware does through
// Current().
class Handles : public Device<Handles> {
 public:
  explicit Handles(efi::BootServices& services);

  // For simulated devices; these never fail.
  efi::Handle Install(const Guid& protocol, void* interface, efi::Handle handle = nullptr);
  // For a protocol type that names its own GUID. Only the address is kept, so the object must live
  // as long as its entry is used.
  template <typename Protocol>
  efi::Handle Install(Protocol& interface, efi::Handle handle = nullptr) {
    return Install(Protocol::kGuid, &interface, handle);
  }
  // A new handle that carries a copy of `path`.
  efi::Handle AddDevice(const DevicePath& path);
  // Takes every protocol off `handle`.
  void Remove(efi::Handle handle);

  size_t CountOf(const Guid& protocol) const;
  // Every GUID that was ever installed, in order: this shows the event groups that were signalled.
  const std::vector<Guid>& history() const { return history_; }

  // Asked by InstallProtocolInterface alone; Install, which simulated devices call directly, goes
  // past it.
  FailurePlan install_failure;
  FailurePlan register_notify_failure;

 private:
  // One protocol on one handle. It is made without a serial, which Announce then fills in.
  struct Entry {
    efi::Handle handle;
    Guid protocol;
    void* interface;
    // The length of history_ right after the latest install or reinstall.
    size_t serial;
    // Only the opens that OpenProtocol records, in the order in which they were made.
    std::vector<efi::OpenProtocolInformationEntry> users;
  };
  struct Watch {
    Guid protocol;
    efi::Event event;
    // The serial of the entry that NextUnseen gave last, or 0 before the first.
    size_t last_serial_seen;
  };

  Status InstallProtocolInterface(efi::Handle* handle, const Guid* protocol, efi::InterfaceType type, void* interface);
  Status ReinstallProtocolInterface(efi::Handle handle, const Guid* protocol, void* old_one, void* new_one);
  Status UninstallProtocolInterface(efi::Handle handle, const Guid* protocol, void* interface);
  Status HandleProtocol(efi::Handle handle, const Guid* protocol, void** interface);
  Status OpenProtocol(efi::Handle handle, const Guid* protocol, void** interface, efi::Handle agent,
                      efi::Handle controller, uint32_t attributes);
  Status CloseProtocol(efi::Handle handle, const Guid* protocol, efi::Handle agent, efi::Handle controller);
  Status OpenProtocolInformation(efi::Handle handle, const Guid* protocol, efi::OpenProtocolInformationEntry** entries,
                                 size_t* count);
  Status ProtocolsPerHandle(efi::Handle handle, Guid*** protocols, size_t* count);
  Status RegisterProtocolNotify(const Guid* protocol, efi::Event event, void** registration);
  Status LocateProtocol(const Guid* protocol, void* registration, void** interface);
  Status LocateHandle(efi::LocateSearchType type, const Guid* protocol, void* key, size_t* size, efi::Handle* handles);
  Status LocateHandleBuffer(efi::LocateSearchType type, const Guid* protocol, void* key, size_t* count,
                            efi::Handle** handles);
  Status LocateDevicePath(const Guid* protocol, const efi::DevicePathProtocol** path, efi::Handle* device);

  Entry* Find(efi::Handle handle, const Guid& protocol);
  Entry* NextUnseen(void* registration);
  Status Missing(efi::Handle handle) const;
  std::vector<efi::Handle> Search(efi::LocateSearchType type, const Guid* protocol, void* key);
  void Announce(Entry& entry);

  // Must be a container that keeps its elements in place: callers hold addresses of GUIDs inside
  // entries while others come and go.
  std::list<Entry> entries_;
  // The address of a watch is its registration, so watches may be added at the end but not taken
  // out of the middle.
  std::deque<Watch> watches_;
  std::deque<DevicePath> paths_;
  std::vector<Guid> history_;
  // Counts up and becomes the handle itself, so a handle made here must not be read through as a
  // pointer.
  uintptr_t last_handle_ = 0;
};

}  // namespace velk::sim
