/*
 * Publishes a firmware volume protocol on a device handle of its own and answers it from sections
 * kept in a map by file name. Sections come in one at a time or out of a packed volume, which is
 * walked record by record: files first, then the sections in each file. Reading a file packs its
 * sections again, while reading a section gives its bare data. Both hand over their bytes through
 * `Deliver`, which sets the rules for the caller's buffer.
 */
#include "simulator/volume.h"

#include "simulator/handles.h"
#include "simulator/memory.h"

namespace velk::sim {
namespace {

constexpr Guid kVolumeName = "2C7E91D4-0F58-4B3A-A6C1-84D5E7B92F60"_guid;

constexpr size_t kHeaderLengthOffset = 48;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
// A 24-bit size with all bits set is what erased space reads as, so it ends the records.
constexpr uint32_t kErasedSize = 0xFFFFFF;

struct FileHeader {
  Guid name;
  uint32_t checksum_type_and_attributes;
  uint32_t size : 24;
  uint32_t state : 8;
};

struct SectionHeader {
  uint32_t size : 24;
  uint32_t type : 8;
};

// Visits the header and the body of each of the aligned records that fill `bytes`.
template <typename Header>
void ForEachRecord(Bytes bytes, size_t alignment, auto visit) {
  // Offsets round up to the alignment between records: with alignment 8, a record of 30 bytes at 0
  // puts the next at 32. A record's size includes its header and must stay within `bytes`.
  for (size_t offset = 0;; offset = (offset + alignment - 1) / alignment * alignment) {
    const auto header = ReadAt<Header>(bytes, offset);
    if (!header || header->size == kErasedSize) return;
    visit(*header, Slice(bytes, offset, header->size)->subspan(sizeof(Header)));
    offset += header->size;
  }
}

DevicePath VolumePath() { return DevicePath{}.Append(efi::NodeKind::kFirmwareVolume, BytesOf(kVolumeName)); }

// With memory at `*buffer`, copies what fits; otherwise allocates from the pool and ignores the
// incoming size. `*size` ends as the full length either way: 40 bytes into room for 16 copy 16,
// report 40 and give the warning.
Status Deliver(Bytes data, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, data.size());
  if (*buffer)
    return CopyBytes(MutableBytesAt(*buffer, room), data) < data.size() ? Status::kWarnBufferTooSmall
                                                                        : Status::kSuccess;
  *buffer = Memory::Current().CopyToPool(data);
  return Status::kSuccess;
}

// Every file is given as freeform, whatever its sections are.
constexpr uint8_t kFreeformFile = 0x02;

// The sections with their headers, each aligned, as a file holds them.
ByteVector PackSections(std::span<const Volume::Section> sections) {
  ByteVector packed;
  for (const Volume::Section& section : sections) {
    // Padding goes before a section and is in no section's size: after one with 5 bytes of data,
    // which ends at 9, the next starts at 12.
    packed.resize((packed.size() + kSectionAlignment - 1) / kSectionAlignment * kSectionAlignment);
    const SectionHeader header{static_cast<uint32_t>(sizeof(SectionHeader) + section.data.size()),
                               std::to_underlying(section.type)};
    packed.append_range(BytesOf(header));
    packed.append_range(section.data);
  }
  return packed;
}

}  // namespace

Volume::Volume()
    : protocol_{.ReadFile = kMethod<efi::FirmwareVolume2Protocol, &Volume::ReadFile>,
                .ReadSection = kMethod<efi::FirmwareVolume2Protocol, &Volume::ReadSection>},
      handle_(Handles::Current().Install(protocol_, Handles::Current().AddDevice(VolumePath()))) {}

void Volume::AddSection(const Guid& file, efi::SectionType type, Bytes data) {
  files_[file].emplace_back(type, ToVector(data));
}

void Volume::AddFiles(Bytes packed_volume) {
  // Alignment is counted from the end of the volume header, which matches the volume's own steps
  // only if the header length is a multiple of 8.
  const Bytes files = packed_volume.subspan(*ReadAt<uint16_t>(packed_volume, kHeaderLengthOffset));
  ForEachRecord<FileHeader>(files, kFileAlignment,
                            [this](const FileHeader& file, Bytes body) { AddSections(file.name, body); });
}

void Volume::AddSections(const Guid& file, Bytes packed_sections) {
  ForEachRecord<SectionHeader>(packed_sections, kSectionAlignment, [&](const SectionHeader& section, Bytes body) {
    AddSection(file, static_cast<efi::SectionType>(section.type), body);
  });
}

DevicePath Volume::PathOf(const Guid& file) const { return VolumePath().AppendFirmwareFile(file); }

Status Volume::ReadFile(const Guid* name, void** buffer, size_t* size, uint8_t* file_type, uint32_t* attributes,
                        uint32_t* authentication) {
  if (!name || !size || !file_type || !attributes || !authentication) return Status::kInvalidParameter;
  if (!files_.contains(*name)) return Status::kNotFound;
  *file_type = kFreeformFile;
  *attributes = 0;
  *authentication = 0;
  const ByteVector packed = PackSections(files_.at(*name));
  // No `buffer` at all asks only for the size, unlike a `buffer` that points to null, which asks
  // for an allocation.
  if (!buffer) {
    *size = packed.size();
    return Status::kSuccess;
  }
  return Deliver(packed, buffer, size);
}

Status Volume::ReadSection(const Guid* name, efi::SectionType type, size_t instance, void** buffer, size_t* size,
                           uint32_t* authentication) {
  if (!files_.contains(*name)) return Status::kNotFound;
  *authentication = 0;
  for (const Section& section : files_.at(*name)) {
    // `instance` counts down only on sections of the wanted type, so instance 1 is the second of
    // that type.
    if (section.type == type && instance-- == 0) return Deliver(section.data, buffer, size);
  }
  return Status::kNotFound;
}

}  // namespace velk::sim
