/*
 * Simulates a drive with a user and a master password, where one object serves as both its
 * drive-security and its disk-info protocol table. FillMembers sets the tables to functions that
 * cast `self` back to the drive and work on its shared state. Check tests a password and uses up
 * attempts, while Change stores one unless the drive is locked or frozen. Unlock needs Check
 * alone, SetPassword Change alone, and DisablePassword both.
 */
#include "simulator/lockable_drive.h"

#include <algorithm>

namespace velk::sim {
namespace {

using efi::DrivePasswordKind;
using Security = efi::DriveSecurityProtocol;

LockableDrive& Of(Security* self) { return *static_cast<LockableDrive*>(self); }

// The answer to IDENTIFY: the model, blank-padded with the first character of each word in its high byte, and a
// capacity of 28-bit addresses.
constexpr size_t kIdentifyWords = 256;
constexpr size_t kModelWord = 27;
constexpr size_t kModelCharacters = 40;
constexpr size_t kSectorsWord = 60;
constexpr uint32_t kSectors = 1 << 21;

std::array<uint16_t, kIdentifyWords> IdentifyData(std::u16string_view model) {
  std::array<uint16_t, kIdentifyWords> words{};
  std::array<char, kModelCharacters> padded;
  padded.fill(' ');
  // A model of more than 40 characters is cut, and a shorter one keeps its trailing blanks.
  for (size_t i = 0; i < std::min(model.size(), padded.size()); ++i) padded[i] = static_cast<char>(model[i]);
  // For "TEST DISK" word 27 is 0x5445, 'T' above 'E', and word 31 is 0x4B20, the last 'K' with a
  // blank.
  for (size_t i = 0; i < kModelCharacters / 2; ++i) {
    words[kModelWord + i] =
        static_cast<uint16_t>(static_cast<uint8_t>(padded[2 * i]) << 8 | static_cast<uint8_t>(padded[2 * i + 1]));
  }
  // The low half comes first: 0x200000 sectors give 0x0000 in word 60 and 0x0020 in word 61.
  words[kSectorsWord] = static_cast<uint16_t>(kSectors);
  words[kSectorsWord + 1] = static_cast<uint16_t>(kSectors >> 16);
  return words;
}

// Where a drive keeps no inquiry or sense data.
Status EFIAPI NoData(efi::DiskInfoProtocol* /*self*/, void* /*data*/, uint32_t* /*size*/) { return Status::kNotFound; }
Status EFIAPI NoSenseData(efi::DiskInfoProtocol* /*self*/, void* /*data*/, uint32_t* /*size*/, uint8_t* /*count*/) {
  return Status::kNotFound;
}

}  // namespace

// Bases are initialised before members, so `initial.bus` is read before `initial` is moved from.
// `path_` needs `options` and must stay declared after it.
LockableDrive::LockableDrive(LockableDriveOptions initial)
    : DriveSecurityProtocol{.bus = initial.bus},
      DiskInfoProtocol{.Inquiry = NoData, .SenseData = NoSenseData},
      options(std::move(initial)),
      path_(DevicePath{}.Append(options.on_pci ? efi::NodeKind::kPci : efi::NodeKind::kController,
                                BytesOf(options.port))) {
  model.fill(u' ');
  std::ranges::copy(options.model, model.begin());
  FillMembers();
  // The device path goes first because handle() reads the front element, and the three installs
  // below put their protocols on that handle.
  installed_.push_back(*InstalledProtocol::Install(*const_cast<efi::DevicePathProtocol*>(path_.get())));
  installed_.push_back(*InstalledProtocol::Install<DiskInfoProtocol>(*this, handle()));
  installed_.push_back(*InstalledProtocol::Install<Security>(*this, handle()));
  installed_.push_back(*InstalledProtocol::Install(efi::kDriveSecurityReadyGuid, nullptr, handle()));
}

std::string& LockableDrive::PasswordOf(DrivePasswordKind kind) {
  return kind == DrivePasswordKind::kUser ? options.user_password : options.master_password;
}

Status LockableDrive::Check(DrivePasswordKind kind, const char* password) {
  // With no attempts left even the right password is refused.
  if (attempts_left == 0) return Status::kAccessDenied;
  // A password that is not set matches nothing, not even an empty one. Success does not give back
  // attempts that were used up.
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
    // Disabling stores an empty password. On a locked drive Change refuses that even after a good
    // Check, so Unlock has to come first.
    return Failed(status) ? status : Of(self).Change(kind, "");
  };
  Freeze = [](Security* self) EFIAPI {
    // Refused calls are counted too; a drive that is still locked does not freeze.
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
  Identify = [](DiskInfoProtocol* self, void* data, uint32_t* size) EFIAPI {
    const auto words = IdentifyData(static_cast<LockableDrive*>(self)->options.model);
    // Compared before `*size` is overwritten with the 512 bytes needed, which the caller learns in
    // either case.
    const bool fits = *size >= sizeof(words);
    *size = sizeof(words);
    if (!fits) return Status::kBufferTooSmall;
    std::ranges::copy(std::as_bytes(std::span{words}), static_cast<std::byte*>(data));
    return Status::kSuccess;
  };
  WhichIde = [](DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) EFIAPI {
    *channel = static_cast<LockableDrive*>(self)->options.port;
    *device = 0;
    return Status::kSuccess;
  };
}

}  // namespace velk::sim
