#include "board/samples/sample_forms.h"

#include <list>

#include "base/buffer.h"
#include "platform/device_path.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

using Access = const efi::HiiConfigAccessProtocol;

Status EFIAPI ExtractNothing(Access*, const char16_t* request, const char16_t** progress, char16_t**) {
  if (progress) *progress = request;
  return Status::kNotFound;
}

Status EFIAPI RouteNothing(Access* self, const char16_t* configuration, const char16_t** progress) {
  return ExtractNothing(self, configuration, progress, nullptr);
}

}  // namespace

Result<efi::Handle> InstallVendorDevice(const Guid& vendor, Bytes data) {
  // The firmware keeps the paths' and the interfaces' addresses once they are installed; a list never moves them.
  static std::list<DevicePath> paths;
  Buffer payload = TRY(Buffer::CopyOf(BytesOf(vendor)));
  TRY(payload.Append(data));
  const DevicePath& path = paths.emplace_back(DevicePath{}.Append(efi::NodeKind::kVendorHardware, payload));
  return InstallProtocol(const_cast<efi::DevicePathProtocol&>(*path.get()));
}

Result<efi::Handle> InstallFormsDriver(const Guid& vendor, FormCallback callback) {
  // As above.
  static std::list<efi::HiiConfigAccessProtocol> interfaces;
  const efi::Handle driver = TRY(InstallVendorDevice(vendor));
  return InstallProtocol(interfaces.emplace_back(ExtractNothing, RouteNothing, callback), driver);
}

const efi::HiiPackageListHeader* AsPackageList(Bytes list) {
  return reinterpret_cast<const efi::HiiPackageListHeader*>(list.data());
}

Result<efi::HiiHandle> AddPackageList(Bytes list, efi::Handle driver) {
  const auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  efi::HiiHandle handle = nullptr;
  TRY(database->NewPackageList(database, AsPackageList(list), driver, &handle));
  return handle;
}

}  // namespace velk::board
