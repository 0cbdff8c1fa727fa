#include "boot/passwords/drive_page.h"

#include "boot/item_control.h"
#include "boot/passwords/drive_list.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"

namespace velk::boot {
namespace {

using efi::DrivePasswordKind;
using engine::kDriveSecurityVariable;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file reads and writes it
uint32_t selected_drive = 0;

void FillPasswordStates(DrivePage& page, const SecurityDrive& drive, uint32_t flags) {
  page.user_password_set = (flags & efi::kDriveUserPasswordSet) != 0;
  page.master_password_set = (flags & efi::kDriveMasterPasswordSet) != 0;
  page.master_password_offered = page.locked || drive.unlocked_with_master || !page.user_password_set;
  if (ReadItemControl(BoardItem::kMasterPasswordStatus) == 1) page.master_status_shown = page.master_password_set;
}

void SelectDrive(DrivePage& page, uint32_t index) {
  selected_drive = index;
  const SecurityDrive* drive = GetSecurityDrive(index);
  if (!drive) return;
  const efi::DriveSecurityStatus status = ReadDriveStatus(*drive).value_or({});
  page.supported = status.supported;
  page.enabled = status.enabled;
  page.locked = status.locked;
  page.frozen = status.frozen;
  if (const auto flags = ReadDrivePasswordFlags(*drive)) FillPasswordStates(page, *drive, *flags);
}

Result<DrivePage> CachedPage() {
  const auto page = ReadAt<DrivePage>(engine::CopyCachedVariable(kDriveSecurityVariable), 0);
  return page ? page : Status::kNotFound;
}

void StorePage(const DrivePage& page) {
  LogFailure(u"Storing the drive page", WriteVariable(kDrivePageVariable, efi::kVolatileBootOnly, BytesOf(page)));
}

DrivePasswordKind KindOf(const engine::ControlRecord& control) {
  const bool is_user = engine::GetQuestionVarOffset(control) == offsetof(DrivePage, user_password);
  return is_user ? DrivePasswordKind::kUser : DrivePasswordKind::kMaster;
}

bool HasPassword(const DrivePage& page, DrivePasswordKind kind) {
  return page.enabled && (kind == DrivePasswordKind::kUser || page.master_password_set);
}

class Controls final : public engine::DrivePasswords {
 public:
  void ReadDriveSecurityState(MutableBytes bytes, uint32_t drive) override {
    DrivePage page = ReadAt<DrivePage>(bytes, 0).value_or({});
    SelectDrive(page, drive);
    Ignore(WriteAt(bytes, 0, page), "the page was read from these very bytes, so it fits");
  }

  void RefreshDriveSecurityVariable() override {
    auto page = CachedPage();
    if (!page) return;
    SelectDrive(*page, selected_drive);
    Ignore(engine::WriteCached(kDriveSecurityVariable, 0, *page), "the page was read from this very entry, so it fits");
  }

  Status VerifyDrivePasswordEntry(const engine::ControlRecord& control,
                                  std::optional<std::u16string_view> password) override {
    if (control.variable_index != kDriveSecurityVariable) return Status::kUnsupported;
    if (!HasPassword(TRY(CachedPage()), KindOf(control))) return Status::kUnsupported;
    if (!password) return Status::kSuccess;
    SecurityDrive* drive = GetSecurityDrive(selected_drive);
    const bool right = drive && Succeeded(UnlockSecurityDrive(*password, *drive, KindOf(control)));
    return right ? Status::kSuccess : Status::kUnsupported;
  }

  Status SetDrivePasswordFromControl(const engine::ControlRecord& control, std::u16string_view password) override {
    if (control.variable_index != kDriveSecurityVariable) return Status::kUnsupported;
    return SetDrivePassword(selected_drive, password, KindOf(control)) ? Status::kSuccess : Status::kDeviceError;
  }
};

}  // namespace

engine::DrivePasswords& DrivePasswordControls() {
  static Controls controls;
  return controls;
}

void StoreDriveCount(size_t count) {
  DrivePage page{};
  page.drive_count = static_cast<uint16_t>(count);
  StorePage(page);
}

efi::StringId SaveDriveSecurityState(uint32_t drive) {
  if (auto page = ReadVariableAs<DrivePage>(kDrivePageVariable)) {
    SelectDrive(*page, drive);
    StorePage(*page);
  }
  const SecurityDrive* record = GetSecurityDrive(drive);
  return record ? record->display_name : 0;
}

}  // namespace velk::boot
