// The drives that can be locked with a password, and the commands that setup gives them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/status.h"
#include "boot/startup.h"
#include "uefi/board/drive_security.h"

namespace velk::boot {

using efi::SecurityDrive;

// The usable drives, kept in `surveyed`: a drive keeps the content of its record when others come or go, but records
// then move.
std::span<SecurityDrive> EnumerateSecurityDrives(SecurityDrives& surveyed);

// Null when there is no such drive.
SecurityDrive* GetSecurityDrive(SecurityDrives& surveyed, size_t index);

std::optional<std::u16string> GetDriveModelName(efi::Handle handle);

Result<efi::DriveSecurityStatus> ReadDriveStatus(const SecurityDrive& drive);
Result<uint32_t> ReadDrivePasswordFlags(const SecurityDrive& drive);

// kAccessDenied when the drive does not take the password.
Status UnlockSecurityDrive(std::u16string_view password, SecurityDrive& drive, efi::DrivePasswordKind kind);

// An empty password removes the present one, with the help of the password that last unlocked the drive.
bool SetDrivePassword(SecurityDrives& surveyed, size_t index, std::u16string_view password,
                      efi::DrivePasswordKind kind);

// Freezes the drives' security, so that no program that is booted can change it, and forgets their passwords.
void SecureDrivesBeforeBoot(SecurityDrives& surveyed);

}  // namespace velk::boot
