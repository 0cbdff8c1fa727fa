#include "platform/firmware_volume.h"

#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/loaded_image.h"

namespace velk {

Result<Buffer> ReadFirmwareSection(efi::Handle volume, const Guid& file, efi::SectionType type, size_t instance) {
  auto* reader = TRY(HandleProtocol<efi::FirmwareVolume2Protocol>(volume));
  PoolPtr<void> data;
  size_t size = 0;
  uint32_t authentication = 0;
  TRY(reader->ReadSection(reader, &file, type, instance, std::out_ptr(data), &size, &authentication));
  return Buffer::CopyOf(BytesAt(data.get(), size));
}

Result<Buffer> ReadImageSection(efi::Handle image, efi::SectionType type, size_t instance) {
  const auto* loaded = TRY(HandleProtocol<efi::LoadedImageProtocol>(image));
  const DevicePath path = TRY(DevicePath::CopyOf(loaded->file_path));
  const auto file = path.Find(efi::NodeKind::kFirmwareFile);
  if (!file) return Status::kUnsupported;
  return ReadFirmwareSection(loaded->device_handle, TRY(ReadAt<Guid>(file->payload, 0)), type, instance);
}

Result<Buffer> ReadFirmwareVolumeFile(const Guid& file) {
  for (efi::Handle volume : HandlesWith(efi::FirmwareVolume2Protocol::kGuid)) {
    if (auto section = ReadFirmwareSection(volume, file, efi::SectionType::kRaw)) return section;
  }
  return Status::kNotFound;
}

}  // namespace velk
