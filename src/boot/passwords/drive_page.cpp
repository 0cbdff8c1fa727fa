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

void FillPasswordStates(DrivePage& page, const SecurityDrive& drive, uint32_t flags) {
  page.user_password_set = (flags & efi::kDriveUserPasswordSet) != 0;
  page.master_password_set = (flags & efi::kDriveMasterPasswordSet) != 0;
  page.master_password_offered = page.locked || drive.unlocked_with_master || !page.user_password_set;
  if (ReadItemControl(BoardItem::kMasterPasswordStatus) == 1) page.master_status_shown = page.master_password_set;
}

void SelectDrive(SecurityDrives& surveyed, DrivePage& page, uint32_t index) {
  surveyed.selected = index;
  const SecurityDrive* drive = GetSecurityDrive(surveyed, index);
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

}  // namespace

void DrivePageControls::ReadDriveSecurityState(MutableBytes bytes, uint32_t drive) {
  DrivePage page = ReadAt<DrivePage>(bytes, 0).value_or({});
  SelectDrive(surveyed_, page, drive);
  Ignore(WriteAt(bytes, 0, page), "the page was read from these very bytes, so it fits");
}

void DrivePageControls::RefreshDriveSecurityVariable() {
  auto page = CachedPage();
  if (!page) return;
  SelectDrive(surveyed_, *page, surveyed_.selected);
  Ignore(engine::WriteCached(kDriveSecurityVariable, 0, *page), "the page was read from this very entry, so it fits");
}

Status DrivePageControls::VerifyDrivePasswordEntry(const engine::ControlRecord& control,
                                                   std::optional<std::u16string_view> password) {
  if (control.variable_index != kDriveSecurityVariable) return Status::kUnsupported;
  if (!HasPassword(TRY(CachedPage()), KindOf(control))) return Status::kUnsupported;
  if (!password) return Status::kSuccess;
  SecurityDrive* drive = GetSecurityDrive(surveyed_, surveyed_.selected);
  const bool right = drive && Succeeded(UnlockSecurityDrive(*password, *drive, KindOf(control)));
  return right ? Status::kSuccess : Status::kUnsupported;
}

Status DrivePageControls::SetDrivePasswordFromControl(const engine::ControlRecord& control,
                                                      std::u16string_view password) {
  if (control.variable_index != kDriveSecurityVariable) return Status::kUnsupported;
  const bool set = SetDrivePassword(surveyed_, surveyed_.selected, password, KindOf(control));
  return set ? Status::kSuccess : Status::kDeviceError;
}

void StoreDriveCount(size_t count) {
  DrivePage page{};
  page.drive_count = static_cast<uint16_t>(count);
  StorePage(page);
}

efi::StringId SaveDriveSecurityState(SecurityDrives& surveyed, uint32_t drive) {
  if (auto page = ReadVariableAs<DrivePage>(kDrivePageVariable)) {
    SelectDrive(surveyed, *page, drive);
    StorePage(*page);
  }
  const SecurityDrive* record = GetSecurityDrive(surveyed, drive);
  return record ? record->display_name : 0;
}

}  // namespace velk::boot
