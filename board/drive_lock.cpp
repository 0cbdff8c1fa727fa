/*
 * Guards the first SATA disk with a user and a master password, of which only salted digests are
 * stored. At installation the digests are loaded, and a set user password puts gates in front of
 * the disk's block reads and writes. The installed protocol's calls work on the same state: Check
 * counts wrong attempts, Store saves changed digests, and Unlock opens the gates. Store refuses
 * changes while the disk is locked or frozen.
 */
#include "board/drive_lock.h"

#include <bearssl.h>

#include "base/secret.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/block_io.h"
#include "uefi/board/drive_security.h"
#include "uefi/disk_info.h"

namespace velk::board {
namespace {

using efi::BlockIoProtocol;
using efi::DrivePasswordKind;
using efi::DriveSecurityProtocol;

constexpr VariableId kStoredLock{u"DriveLock", DriveSecurityProtocol::kGuid};
// Both kinds of password share this count, and a correct one does not reset it.
constexpr int kAttemptsPerBoot = 5;
constexpr size_t kIdentifySize = 512;
constexpr size_t kModelOffset = 54;

// All zero while the password is not set.
struct PasswordDigest {
  uint64_t salt;
  std::array<uint8_t, br_sha256_SIZE> hash;

  // Looks at the hash alone, so a salt without a hash still means that no password is set.
  bool IsSet() const { return !AllZero(BytesOf(hash)); }
  bool operator==(const PasswordDigest&) const = default;
};

struct Passwords {
  PasswordDigest user;
  PasswordDigest master;

  PasswordDigest& operator[](DrivePasswordKind kind) { return kind == DrivePasswordKind::kUser ? user : master; }
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the drive's lock; this file's alone
Passwords passwords;
bool locked = false;
bool frozen = false;
int failed_attempts = 0;
BlockIoProtocol unguarded_blocks;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

PasswordDigest DigestOf(const char* password, uint64_t salt) {
  PasswordDigest digest{salt};
  Secret<br_sha256_context> context;
  br_sha256_init(&context.value);
  // Reads the full fixed length whatever the text, so callers must pass a buffer of that size and
  // pad a password the same way each time.
  br_sha256_update(&context.value, password, efi::kDrivePasswordLength);
  // A whole block pushes the password out of the routine's buffer before that is copied to the stack.
  const std::array<uint64_t, 8> salt_block{salt};
  br_sha256_update(&context.value, salt_block.data(), sizeof(salt_block));
  br_sha256_out(&context.value, digest.hash.data());
  return digest;
}

Status Check(DrivePasswordKind kind, const char* password) {
  // Once the attempts are used up, even the right password is refused.
  if (failed_attempts >= kAttemptsPerBoot) return Status::kAccessDenied;
  // The digest is made with the stored salt, so the comparison turns on the hash. An unset
  // password has an all-zero hash, which no digest matches in practice, so trying it counts as a
  // failure.
  if (DigestOf(password, passwords[kind].salt) == passwords[kind]) return Status::kSuccess;
  ++failed_attempts;
  return Status::kAccessDenied;
}

Status Store(const Passwords& changed) {
  if (locked || frozen) return Status::kAccessDenied;
  // The variable is written before the copy in memory changes; if the write fails, both still hold
  // the old passwords.
  TRY(WriteVariable(kStoredLock, efi::kPersistentBootOnly, BytesOf(changed)));
  passwords = changed;
  return Status::kSuccess;
}

Status EFIAPI ReadStatus(DriveSecurityProtocol*, efi::DriveSecurityStatus* status) {
  *status = {.supported = true,
             .enabled = passwords.user.IsSet(),
             .locked = locked,
             .frozen = frozen,
             .attempts_expired = failed_attempts >= kAttemptsPerBoot};
  return Status::kSuccess;
}

Status EFIAPI SetPassword(DriveSecurityProtocol*, DrivePasswordKind kind, const char* password, uint16_t) {
  Passwords changed = passwords;
  // A new salt is drawn for each password set. Setting one does not lock the disk now; that
  // happens when InstallDriveLock next finds it stored.
  changed[kind] = DigestOf(password, ReadTimeStampCounter());
  return Store(changed);
}

Status EFIAPI Unlock(DriveSecurityProtocol*, DrivePasswordKind kind, const char* password) {
  TRY(Check(kind, password));
  // The gates stay in place and test this flag on every call, so blocks are readable at once.
  locked = false;
  return Status::kSuccess;
}

// Either password switches the protection off; the master password also removes itself.
Status EFIAPI DisablePassword(DriveSecurityProtocol*, DrivePasswordKind kind, const char* password) {
  TRY(Check(kind, password));
  Passwords changed = passwords;
  // For the user password both targets are the same digest, so the master password stays. For the
  // master password both are cleared.
  changed.user = changed[kind] = {};
  // Store refuses while the disk is locked, so Unlock has to come first even with the right
  // password.
  return Store(changed);
}

Status EFIAPI Freeze(DriveSecurityProtocol*) {
  // A locked disk cannot be frozen, as it would then still have to be unlocked. Nothing here
  // clears the flag again.
  if (locked) return Status::kAccessDenied;
  frozen = true;
  DebugPrint(u"Drive security frozen");
  return Status::kSuccess;
}

Status EFIAPI ReadPasswordFlags(DriveSecurityProtocol*, uint32_t* flags) {
  *flags = (passwords.user.IsSet() ? efi::kDriveUserPasswordSet : 0) |
           (passwords.master.IsSet() ? efi::kDriveMasterPasswordSet : 0);
  return Status::kSuccess;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
DriveSecurityProtocol security{.ReadStatus = ReadStatus,
                               .SetPassword = SetPassword,
                               .Unlock = Unlock,
                               .DisablePassword = DisablePassword,
                               .Freeze = Freeze,
                               .ReadPasswordFlags = ReadPasswordFlags,
                               .bus = efi::DriveBus::kAhci};

Status EFIAPI ReadBlocks(BlockIoProtocol* self, uint32_t media, uint64_t block, size_t size, void* data) {
  // Passes on the disk's own interface, not the saved copy, because a block driver commonly finds
  // its private data from that address.
  return locked ? Status::kAccessDenied : unguarded_blocks.ReadBlocks(self, media, block, size, data);
}

Status EFIAPI WriteBlocks(BlockIoProtocol* self, uint32_t media, uint64_t block, size_t size, const void* data) {
  return locked ? Status::kAccessDenied : unguarded_blocks.WriteBlocks(self, media, block, size, data);
}

// Its partitions come back when setup connects the unlocked disk.
Status Lock(efi::Handle disk) {
  BlockIoProtocol& blocks = *TRY(HandleProtocol<BlockIoProtocol>(disk));
  Ignore(BootServices().DisconnectController(disk, nullptr, nullptr),
         "the drive is connected again below, whether or not it let go");
  // The copy must be taken before the two functions are replaced; otherwise the gates would call
  // themselves without end.
  unguarded_blocks = blocks;
  blocks.ReadBlocks = ReadBlocks;
  blocks.WriteBlocks = WriteBlocks;
  locked = true;
  return Status::kSuccess;
}

// ATA stores text with the two characters of each word swapped.
Status ReadModel(efi::Handle disk) {
  auto* info = TRY(HandleProtocol<efi::DiskInfoProtocol>(disk));
  std::array<uint8_t, kIdentifySize> identity{};
  uint32_t size = identity.size();
  TRY(info->Identify(info, identity.data(), &size));
  // The XOR swaps neighbours: index 0 takes byte 55 and index 1 takes byte 54.
  for (size_t index = 0; index < security.model.size(); ++index)
    security.model[index] = identity[kModelOffset + (index ^ 1)];
  return Status::kSuccess;
}

Result<efi::Handle> FindSataDisk() {
  for (const efi::Handle handle : HandlesWith(efi::DiskInfoProtocol::kGuid)) {
    const auto* blocks = FindProtocol<BlockIoProtocol>(handle);
    const bool is_sata = DevicePath::OfHandle(handle).value_or({}).Find(efi::NodeKind::kSata).has_value();
    // The null test has to precede the look at the medium. Removable media are left out, so an
    // optical drive on SATA is not chosen.
    if (is_sata && blocks && !blocks->media->removable_media) return handle;
  }
  return Status::kNotFound;
}

}  // namespace

Status InstallDriveLock() {
  const auto disk = FindSataDisk();
  if (!disk) return Status::kSuccess;
  Ignore(ReadModel(*disk), "a drive without a model name is still unlocked");
  // A variable that cannot be read gives all-zero digests, which means no passwords and an open
  // disk.
  passwords = ReadVariableAs<Passwords>(kStoredLock).value_or({});
  // A master password alone does not lock the disk. Locking comes before the protocol is
  // installed, so its first caller already sees the true state.
  if (passwords.user.IsSet()) TRY(Lock(*disk));
  TRY(InstallProtocol(security, *disk));
  // The ready mark goes on last, so that whoever waits for it finds the security protocol on the
  // same handle.
  return InstallInterface(efi::kDriveSecurityReadyGuid, nullptr, *disk).status();
}

}  // namespace velk::board
