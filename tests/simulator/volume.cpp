#include "simulator/volume.h"

#include "simulator/handles.h"
#include "simulator/memory.h"

namespace velk::sim {
namespace {

constexpr Guid kVolumeName = "2C7E91D4-0F58-4B3A-A6C1-84D5E7B92F60"_guid;

DevicePath VolumePath() { return DevicePath{}.Append(efi::NodeKind::kFirmwareVolume, BytesOf(kVolumeName)); }

Status Deliver(Bytes data, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, data.size());
  if (*buffer) return CopyBytes(MutableBytesAt(*buffer, room), data) < data.size() ? Status::kWarnBufferTooSmall : Status::kSuccess;
  *buffer = Memory::Current().CopyToPool(data);
  return Status::kSuccess;
}

}  // namespace

Volume::Volume()
    : protocol_{.ReadSection = kMethod<efi::FirmwareVolume2Protocol, &Volume::ReadSection>},
      handle_(Handles::Current().Install(protocol_, Handles::Current().AddDevice(VolumePath()))) {}

void Volume::AddSection(const Guid& file, efi::SectionType type, Bytes data) { files_[file].emplace_back(type, ToVector(data)); }

DevicePath Volume::PathOf(const Guid& file) const { return VolumePath().AppendFirmwareFile(file); }

Status Volume::ReadSection(const Guid* name, efi::SectionType type, size_t instance, void** buffer, size_t* size, uint32_t* authentication) {
  if (!files_.contains(*name)) return Status::kNotFound;
  *authentication = 0;
  for (const Section& section : files_.at(*name)) {
    if (section.type == type && instance-- == 0) return Deliver(section.data, buffer, size);
  }
  return Status::kNotFound;
}

}  // namespace velk::sim
