// What the drive-security page and its password controls ask of the start-up code, which owns the drives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "engine/forms/records.h"

namespace velk::engine {

// The defaults are those of a machine without such drives.
class DrivePasswords {
 public:
  // Selects a drive for the calls below, and writes its state into `page`, a copy of "IDESecDev".
  virtual void ReadDriveSecurityState(MutableBytes /*page*/, uint32_t /*drive*/) {}
  // Brings the cached "IDESecDev" up to date with the selected drive.
  virtual void RefreshDriveSecurityVariable() {}

  // Without a password: succeeds when the one that `control` stands for is set. With one: when it is also right.
  virtual Status VerifyDrivePasswordEntry(const ControlRecord& /*control*/,
                                          std::optional<std::u16string_view> /*password*/) {
    return Status::kNotFound;
  }
  // An empty password removes the present one, which must have been verified. kUnsupported for a control of another
  // variable, kDeviceError when the drive refuses.
  virtual Status SetDrivePasswordFromControl(const ControlRecord& /*control*/, std::u16string_view /*password*/) {
    return Status::kUnsupported;
  }

 protected:
  ~DrivePasswords() = default;
};

void ConnectDrivePasswords(DrivePasswords* drives);
DrivePasswords& ConnectedDrivePasswords();

}  // namespace velk::engine
