// The state of the selected drive as the drive-security page shows it, and what that page's password controls do.
#pragma once

#include <cstdint>

#include "boot/startup.h"
#include "engine/drive_passwords.h"
#include "platform/variables.h"

namespace velk::boot {

inline constexpr VariableId kDrivePageVariable{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};

// Each state is 0 or 1.
struct DrivePage {
  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_set;
  uint16_t master_password_set;
  uint16_t master_password_offered;
  uint16_t master_status_shown;
  // Only places for the two controls to point at. Passwords go to the drive alone, so these stay zero.
  std::array<char16_t, 32> user_password;
  std::array<char16_t, 32> master_password;
};
static_assert(offsetof(DrivePage, user_password) == 18 && sizeof(DrivePage) == 146);

// What the page's password controls do, on the drives that `surveyed` records.
class DrivePageControls final : public engine::DrivePasswords {
 public:
  explicit DrivePageControls(SecurityDrives& surveyed) : surveyed_(surveyed) {}

  void ReadDriveSecurityState(MutableBytes bytes, uint32_t drive) override;
  void RefreshDriveSecurityVariable() override;
  Status VerifyDrivePasswordEntry(const engine::ControlRecord& control,
                                  std::optional<std::u16string_view> password) override;
  Status SetDrivePasswordFromControl(const engine::ControlRecord& control, std::u16string_view password) override;

 private:
  SecurityDrives& surveyed_;
};

// Stores a page that holds nothing but this count.
void StoreDriveCount(size_t count);

// Selects the drive, puts its state into the stored variable and gives its display name; 0 without such a drive.
efi::StringId SaveDriveSecurityState(SecurityDrives& surveyed, uint32_t drive);

}  // namespace velk::boot
