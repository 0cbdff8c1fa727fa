#include "boot/passwords/drive_list.h"

#include <algorithm>
#include <vector>

#include "base/secret.h"
#include "base/text.h"
#include "boot/startup.h"
#include "engine/engine_boxes.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "platform/device_path.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/disk_info.h"

namespace velk::boot {
namespace {

using efi::DriveSecurityProtocol;

// Makes the records of new drives. Once a drive has told its port, it and all later ones are named by port.
class DriveSurvey {
 public:
  Result<SecurityDrive> Examine(efi::Handle handle, size_t number) {
    SecurityDrive drive{.security = TRY(HandleProtocol<DriveSecurityProtocol>(handle)),
                        .hii_handle = engine::EngineHiiHandle(),
                        .handle = handle};
    if (!TRY(DevicePath::OfHandle(handle)).Find(efi::NodeKind::kPci)) return Status::kUnsupported;
    if (drive.security->bus == efi::DriveBus::kAhci) TRY(ReadPort(handle));
    drive.locked = TRY(ReadDriveStatus(drive)).locked;
    if (const auto model = GetDriveModelName(handle)) {
      drive.model_name = engine::NewStringInAllLanguages(engine::kEngineStrings, *model);
      drive.display_name = engine::NewStringInAllLanguages(engine::kEngineStrings, DisplayName(drive, *model, number));
    }
    return drive;
  }

 private:
  Status ReadPort(efi::Handle handle) {
    auto* disk = TRY(HandleProtocol<efi::DiskInfoProtocol>(handle));
    uint32_t device = 0;
    Ignore(disk->WhichIde(disk, &port_.emplace(), &device), "a drive that does not say its port is listed without one");
    return Status::kSuccess;
  }

  std::u16string DisplayName(const SecurityDrive& drive, const std::u16string& model, size_t number) const {
    if (drive.security->bus == efi::DriveBus::kNvme) return model;
    if (port_) return Format(u"%s%d:%s", u"P", *port_, model);
    return Format(u"%s%d:%s", engine::EngineText(strings::kHdd), number, model);
  }

  std::optional<uint32_t> port_;
};

// Reserved in full, because a vector that grows would leave passwords behind.
std::vector<SecurityDrive> SurveyDrives(std::span<const SecurityDrive> drives, std::span<const efi::Handle> handles) {
  std::vector<SecurityDrive> found;
  found.reserve(handles.size());
  DriveSurvey survey;
  for (const efi::Handle handle : handles) {
    if (const auto known = std::ranges::find(drives, handle, &SecurityDrive::handle); known != drives.end()) {
      found.push_back(*known);
    } else if (const auto drive = survey.Examine(handle, found.size())) {
      found.push_back(*drive);
    }
  }
  return found;
}

void ForgetPassword(SecurityDrive& drive) { Wipe(MutableBytesOf(drive.password)); }

void AdoptDrives(SecurityDrives& surveyed, std::vector<SecurityDrive> found) {
  std::ranges::for_each(surveyed.drives, ForgetPassword);
  surveyed.drives = std::move(found);
  surveyed.drive_count = static_cast<uint16_t>(surveyed.drives.size());
  for (const efi::Handle handle : surveyed.known_handles) {
    if (auto* security = FindProtocol<DriveSecurityProtocol>(handle)) {
      security->drive_count = &surveyed.drive_count;
      security->drives = surveyed.drives.empty() ? nullptr : surveyed.drives.data();
    }
  }
}

struct AsciiPassword : Secret<efi::DrivePassword> {
  explicit AsciiPassword(std::u16string_view text) {
    std::ranges::transform(text.substr(0, efi::kDrivePasswordLength), value.begin(),
                           [](char16_t character) { return static_cast<char>(ToAsciiUpper(character)); });
  }
};

Status ChangePassword(SecurityDrive& drive, std::u16string_view password, efi::DrivePasswordKind kind) {
  DriveSecurityProtocol* security = drive.security;
  if (TRY(ReadDriveStatus(drive)).locked) return Status::kAccessDenied;
  if (password.empty()) return security->DisablePassword(security, kind, drive.password.data());
  return security->SetPassword(security, kind, AsciiPassword{password}.value.data(), 0);
}

}  // namespace

std::span<SecurityDrive> EnumerateSecurityDrives(SecurityDrives& surveyed) {
  std::vector<efi::Handle> handles = HandlesWith(DriveSecurityProtocol::kGuid);
  if (surveyed.drives.empty() || !std::ranges::is_permutation(handles, surveyed.known_handles)) {
    surveyed.known_handles = std::move(handles);
    AdoptDrives(surveyed, SurveyDrives(surveyed.drives, surveyed.known_handles));
  }
  return surveyed.drives;
}

SecurityDrive* GetSecurityDrive(SecurityDrives& surveyed, size_t index) {
  const std::span<SecurityDrive> present = EnumerateSecurityDrives(surveyed);
  return index < present.size() ? &present[index] : nullptr;
}

std::optional<std::u16string> GetDriveModelName(efi::Handle handle) {
  const auto* security = FindProtocol<DriveSecurityProtocol>(handle);
  std::u16string model = security ? TextFromBytes(BytesOf(security->model)) : u"";
  if (model.empty()) return std::nullopt;
  model.erase(model.find_last_not_of(u' ') + 1);
  return model;
}

Result<efi::DriveSecurityStatus> ReadDriveStatus(const SecurityDrive& drive) {
  efi::DriveSecurityStatus status{};
  TRY(drive.security->ReadStatus(drive.security, &status));
  return status;
}

Result<uint32_t> ReadDrivePasswordFlags(const SecurityDrive& drive) {
  uint32_t flags = 0;
  TRY(drive.security->ReadPasswordFlags(drive.security, &flags));
  return flags;
}

Status UnlockSecurityDrive(std::u16string_view password, SecurityDrive& drive, efi::DrivePasswordKind kind) {
  const AsciiPassword ascii{password};
  if (Failed(drive.security->Unlock(drive.security, kind, ascii.value.data()))) return Status::kAccessDenied;
  drive.password = ascii.value;
  drive.locked = false;
  if (kind == efi::DrivePasswordKind::kMaster) drive.unlocked_with_master = true;
  return Status::kSuccess;
}

bool SetDrivePassword(SecurityDrives& surveyed, size_t index, std::u16string_view password,
                      efi::DrivePasswordKind kind) {
  if (SecurityDrive* drive = GetSecurityDrive(surveyed, index))
    return Succeeded(ChangePassword(*drive, password, kind));
  engine::ShowEngineBox(engine::EngineText(strings::kError), engine::EngineText(strings::kDrivePasswordUnsupported));
  return false;
}

void SecureDrivesBeforeBoot(SecurityDrives& surveyed) {
  std::ranges::for_each(surveyed.drives, ForgetPassword);
  if (surveyed.frozen) return;
  for (const efi::Handle handle : HandlesWith(DriveSecurityProtocol::kGuid)) {
    auto* security = FindProtocol<DriveSecurityProtocol>(handle);
    if (security && Succeeded(security->Freeze(security))) surveyed.frozen = true;
  }
}

}  // namespace velk::boot
