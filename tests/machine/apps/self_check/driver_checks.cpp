#include "machine/apps/self_check/driver_checks.h"

#include "board/driver_file.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/firmware_volume.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/hii.h"
#include "uefi/loaded_image.h"

namespace velk::test {
namespace {

Result<efi::Handle> FindDriver() {
  const DevicePath driver_file = DevicePath{}.AppendFirmwareFile(board::kDriverFile);
  for (efi::Handle image : HandlesWith(efi::LoadedImageProtocol::kGuid)) {
    const auto path = DevicePath::CopyOf(TRY(HandleProtocol<efi::LoadedImageProtocol>(image))->file_path);
    if (path && *path == driver_file) return image;
  }
  return Status::kNotFound;
}

// The list is registered under a name of its own, because the driver may have registered it already.
Result<efi::HiiHandle> RegisterResource(efi::Handle driver) {
  const auto* resource = TRY(HandleProtocol<efi::HiiPackageListHeader>(driver));
  Buffer copy = TRY(Buffer::CopyOf(BytesAt(resource, resource->length)));
  auto& list = copy.As<efi::HiiPackageListHeader>().front();
  ++list.list_guid.data1;
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  efi::HiiHandle handle = nullptr;
  TRY(database->NewPackageList(database, &list, nullptr, &handle));
  return handle;
}

Status LogFrenchString(efi::HiiHandle list, efi::StringId id) {
  auto* reader = TRY(LocateProtocol<efi::HiiStringProtocol>());
  std::array<char16_t, 32> text{};
  size_t size = sizeof text;
  TRY(reader->GetString(reader, "fr-FR", list, id, text.data(), &size, nullptr));
  DebugPrint(u"string: %s", text.data());
  return Status::kSuccess;
}

}  // namespace

Status CheckDriverImage() {
  const efi::Handle driver = TRY(FindDriver());
  const Buffer section = TRY(ReadImageSection(driver, efi::SectionType::kPe32));
  DebugPrint(u"section: %x", TRY(ReadAt<uint16_t>(section, 0)));
  return LogFrenchString(TRY(RegisterResource(driver)), strings::kCancel);
}

}  // namespace velk::test
