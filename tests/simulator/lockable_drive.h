// A drive with the ATA security feature, behind the drive-security protocol.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device_path.h"
#include "platform/protocols.h"
#include "uefi/board/drive_security.h"
#include "uefi/disk_info.h"

namespace velk::sim {

struct LockableDriveOptions {
  std::u16string model = u"TEST DISK";
  efi::DriveBus bus = efi::DriveBus::kAhci;
  uint32_t port = 0;
  bool on_pci = true;
  std::string user_password;  // With one, the drive starts out locked.
  std::string master_password;
};

// Plugged in for as long as it lives.
class LockableDrive : public efi::DriveSecurityProtocol, private efi::DiskInfoProtocol {
 public:
  explicit LockableDrive(LockableDriveOptions initial = {});

  efi::Handle handle() const { return installed_.front().handle(); }

  LockableDriveOptions options;
  bool locked = !options.user_password.empty();
  bool frozen = false;
  int attempts_left = 5;
  int freeze_count = 0;

 private:
  std::string& PasswordOf(efi::DrivePasswordKind kind);
  Status Check(efi::DrivePasswordKind kind, const char* password);
  Status Change(efi::DrivePasswordKind kind, const char* password);
  void FillMembers();

  DevicePath path_;
  std::vector<InstalledProtocol> installed_;
};

}  // namespace velk::sim
