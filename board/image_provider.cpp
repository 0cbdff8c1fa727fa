#include "board/image_provider.h"

#include "base/byte_reader.h"
#include "board/picture_package.h"
#include "platform/firmware_volume.h"
#include "platform/protocols.h"
#include "uefi/board/image_provider.h"

namespace velk::board {
namespace {

// Empty while the package is not open.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the open package; this file's alone
Buffer contents;

Status CheckPackage(const Guid* package) {
  if (package == nullptr) return Status::kInvalidParameter;
  return *package == efi::kSetupImagePackageGuid ? Status::kSuccess : Status::kNotFound;
}

Result<Bytes> FindPicture(uint16_t id) {
  if (contents.empty()) return Status::kNotReady;
  ByteReader reader{contents};
  const auto header = TRY(reader.Read<PicturePackageHeader>());
  if (header.signature != PicturePackageHeader::kSignature) return Status::kVolumeCorrupted;
  for (uint32_t i = 0; i < header.count; ++i) {
    const auto entry = TRY(reader.Read<PicturePackageEntry>());
    if (entry.id == id) return Slice(Bytes{contents}, entry.offset, entry.size);
  }
  return Status::kNotFound;
}

Status EFIAPI ReadImage(const Guid* package, uint16_t id, const void** data, size_t* size) {
  TRY(CheckPackage(package));
  if (data == nullptr || size == nullptr) return Status::kInvalidParameter;
  const Bytes picture = TRY(FindPicture(id));
  *data = picture.data();
  *size = picture.size();
  return Status::kSuccess;
}

// The package stores each frame as a picture of its own.
Status EFIAPI ReadFrame(const Guid* package, uint16_t id, int32_t count, int32_t index, const void** data,
                        size_t* size) {
  return index >= 0 && index < count ? ReadImage(package, id, data, size) : Status::kInvalidParameter;
}

Status EFIAPI OpenPackage(const Guid* package) {
  TRY(CheckPackage(package));
  if (contents.empty()) contents = TRY(ReadFirmwareVolumeFile(*package));
  return Status::kSuccess;
}

Status EFIAPI ReleasePackage(const Guid* package) {
  TRY(CheckPackage(package));
  contents = {};
  return Status::kSuccess;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::ImageProviderProtocol provider{
    .ReadImage = ReadImage, .ReadFrame = ReadFrame, .OpenPackage = OpenPackage, .ReleasePackage = ReleasePackage};

}  // namespace

Status InstallImageProvider() { return InstallProtocol(provider).status(); }

}  // namespace velk::board
