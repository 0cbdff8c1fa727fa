// The board's driver for drives that can be locked with a password.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// The board installs this once the drives of a controller can be asked for their state. Setup answers with the second
// on the same handle, and with the third, installed or installed again, at the end of each pass.
inline constexpr Guid kDriveSecurityReadyGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr Guid kDriveSecurityHandledGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr Guid kDriveSecurityDoneGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

struct DriveSecurityStatus {
  bool supported : 1;
  bool enabled : 1;
  bool locked : 1;
  bool frozen : 1;
  bool attempts_expired : 1;
  uint8_t reserved : 3;
  uint8_t reserved_byte;
};
static_assert(sizeof(DriveSecurityStatus) == sizeof(uint16_t));

inline constexpr uint32_t kDriveMasterPasswordSet = 1 << 16;
inline constexpr uint32_t kDriveUserPasswordSet = 1 << 17;

enum class DrivePasswordKind : uint16_t { kUser = 0, kMaster = 1 };
enum class DriveBus : uint32_t { kOther = 0, kAhci = 1, kNvme = 2 };

// Upper case and zero-filled.
inline constexpr size_t kDrivePasswordLength = 32;
using DrivePassword = std::array<char, kDrivePasswordLength + 1>;

struct DriveSecurityProtocol;

// Setup's record of one drive.
struct SecurityDrive {
  DriveSecurityProtocol* security = nullptr;
  void* hii_handle = nullptr;
  uint16_t model_name = 0;
  uint16_t display_name = 0;
  Boolean locked = false;
  Boolean unlocked_with_master = false;
  Boolean prompted = false;
  DrivePassword password{};  // The one that last unlocked the drive, until the drive is frozen.
  Handle handle = nullptr;
};
static_assert(offsetof(SecurityDrive, password) == 23 && sizeof(SecurityDrive) == 64);

struct DriveSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;
  using Self = DriveSecurityProtocol;

  Status(EFIAPI* ReadStatus)(Self* self, DriveSecurityStatus* status);
  Status(EFIAPI* SetPassword)(Self* self, DrivePasswordKind kind, const char* password, uint16_t revision);
  // Must check the password even when the drive is not locked: setup verifies the current password this way.
  Status(EFIAPI* Unlock)(Self* self, DrivePasswordKind kind, const char* password);
  Status(EFIAPI* DisablePassword)(Self* self, DrivePasswordKind kind, const char* password);
  Status(EFIAPI* Freeze)(Self* self);
  void* reserved1;
  Status(EFIAPI* ReadPasswordFlags)(Self* self, uint32_t* flags);
  void* reserved2;
  DriveBus bus;
  // Setup writes these two.
  const uint16_t* drive_count;
  const SecurityDrive* drives;
  std::array<char16_t, 40> model;  // Filled with blanks; all zero when it is not known.
};
static_assert(offsetof(DriveSecurityProtocol, bus) == 64 && offsetof(DriveSecurityProtocol, drive_count) == 72);
static_assert(offsetof(DriveSecurityProtocol, drives) == 80);

}  // namespace velk::efi
