#include "simulator/lockable_drive.h"

#include <algorithm>

namespace velk::sim {
namespace {

using efi::DrivePasswordKind;
using Security = efi::DriveSecurityProtocol;

LockableDrive& Of(Security* self) { return *static_cast<LockableDrive*>(self); }

}  // namespace

LockableDrive::LockableDrive(LockableDriveOptions initial)
    : DriveSecurityProtocol{.bus = initial.bus},
      DiskInfoProtocol{},
      options(std::move(initial)),
      path_(DevicePath{}.Append(options.on_pci ? efi::NodeKind::kPci : efi::NodeKind::kController,
                                BytesOf(options.port))) {
  model.fill(u' ');
  std::ranges::copy(options.model, model.begin());
  FillMembers();
  installed_.push_back(*InstalledProtocol::Install(*const_cast<efi::DevicePathProtocol*>(path_.get())));
  installed_.push_back(*InstalledProtocol::Install<DiskInfoProtocol>(*this, handle()));
  installed_.push_back(*InstalledProtocol::Install<Security>(*this, handle()));
  installed_.push_back(*InstalledProtocol::Install(efi::kDriveSecurityReadyGuid, nullptr, handle()));
}

std::string& LockableDrive::PasswordOf(DrivePasswordKind kind) {
  return kind == DrivePasswordKind::kUser ? options.user_password : options.master_password;
}

Status LockableDrive::Check(DrivePasswordKind kind, const char* password) {
  if (attempts_left == 0) return Status::kAccessDenied;
  if (!PasswordOf(kind).empty() && PasswordOf(kind) == password) return Status::kSuccess;
  --attempts_left;
  return Status::kAccessDenied;
}

Status LockableDrive::Change(DrivePasswordKind kind, const char* password) {
  if (locked || frozen) return Status::kAccessDenied;
  PasswordOf(kind) = password;
  return Status::kSuccess;
}

void LockableDrive::FillMembers() {
  ReadStatus = [](Security* self, efi::DriveSecurityStatus* status) EFIAPI {
    const LockableDrive& drive = Of(self);
    *status = {true, !drive.options.user_password.empty(), drive.locked, drive.frozen, drive.attempts_left == 0};
    return Status::kSuccess;
  };
  SetPassword = [](Security* self, DrivePasswordKind kind, const char* password, uint16_t)
                    EFIAPI { return Of(self).Change(kind, password); };
  Unlock = [](Security* self, DrivePasswordKind kind, const char* password) EFIAPI {
    const Status status = Of(self).Check(kind, password);
    if (Succeeded(status)) Of(self).locked = false;
    return status;
  };
  DisablePassword = [](Security* self, DrivePasswordKind kind, const char* password) EFIAPI {
    const Status status = Of(self).Check(kind, password);
    return Failed(status) ? status : Of(self).Change(kind, "");
  };
  Freeze = [](Security* self) EFIAPI {
    ++Of(self).freeze_count;
    Of(self).frozen = !Of(self).locked;
    return Of(self).frozen ? Status::kSuccess : Status::kAccessDenied;
  };
  ReadPasswordFlags = [](Security* self, uint32_t* flags) EFIAPI {
    const LockableDriveOptions& state = Of(self).options;
    *flags = (state.user_password.empty() ? 0 : efi::kDriveUserPasswordSet) |
             (state.master_password.empty() ? 0 : efi::kDriveMasterPasswordSet);
    return Status::kSuccess;
  };
  WhichIde = [](DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) EFIAPI {
    *channel = static_cast<LockableDrive*>(self)->options.port;
    *device = 0;
    return Status::kSuccess;
  };
}

}  // namespace velk::sim
