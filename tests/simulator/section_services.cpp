#include "simulator/section_services.h"

#include "base/byte_reader.h"
#include "platform/pool.h"
#include "simulator/handles.h"

namespace velk::sim {
namespace {

struct StoredHeader {
  uint32_t stored_size;
  uint32_t expanded_size;
};

constexpr uint32_t kScratchSize = 64;

// What follows the common header of a GUID-defined section: its GUID, where its data begins, its attributes.
constexpr size_t kDataOffsetOffset = 16;
constexpr uint32_t kLargeSectionSize = 0xFFFFFF;

}  // namespace

Decompression::Decompression()
    : protocol_{.GetInfo = kMethod<efi::DecompressProtocol, &Decompression::GetInfo>,
                .Decompress = kMethod<efi::DecompressProtocol, &Decompression::Decompress>} {
  Handles::Current().Install(protocol_);
}

ByteVector Decompression::Compress(Bytes data) {
  const StoredHeader header{static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size())};
  ByteVector stream = ToVector(BytesOf(header));
  stream.insert(stream.end(), data.begin(), data.end());
  return stream;
}

Status Decompression::GetInfo(const void* source, uint32_t source_size, uint32_t* destination_size,
                              uint32_t* scratch_size) {
  const auto header = ReadAt<StoredHeader>(BytesAt(source, source_size), 0);
  if (!header) return Status::kInvalidParameter;
  *destination_size = header->expanded_size;
  *scratch_size = kScratchSize;
  return Status::kSuccess;
}

Status Decompression::Decompress(const void* source, uint32_t source_size, void* destination, uint32_t destination_size,
                                 void* /*scratch*/, uint32_t scratch_size) {
  ++calls;
  const Bytes stream = BytesAt(source, source_size);
  const auto header = ReadAt<StoredHeader>(stream, 0);
  if (!header || scratch_size < kScratchSize || destination_size < header->expanded_size)
    return Status::kInvalidParameter;
  const auto stored = Slice(stream, sizeof(StoredHeader), header->expanded_size);
  if (!stored) return Status::kVolumeCorrupted;
  CopyBytes(MutableBytesAt(destination, destination_size), *stored);
  return Status::kSuccess;
}

void SectionExtractions::Add(const Guid& guid, uint32_t authentication) {
  Extraction& extraction = extractions_.emplace_back(Extraction{{ExtractSection}, guid, authentication});
  Handles::Current().Install(guid, &extraction.protocol);
}

Status EFIAPI SectionExtractions::ExtractSection(efi::GuidedSectionExtractionProtocol* self, const void* input_section,
                                                 void** output, size_t* output_size, uint32_t* authentication_status) {
  auto* extraction = reinterpret_cast<Extraction*>(self);
  const uint32_t word = *static_cast<const uint32_t*>(input_section);
  uint32_t size = word & kLargeSectionSize;
  size_t header = 4;
  if (size == kLargeSectionSize) {
    size = static_cast<const uint32_t*>(input_section)[1];
    header = 8;
  }
  const Bytes section = BytesAt(input_section, size);
  const auto data_offset = ReadAt<uint16_t>(section, header + kDataOffsetOffset);
  if (!data_offset || *data_offset > size) return Status::kVolumeCorrupted;
  const Bytes data = section.subspan(*data_offset);
  auto copy = TRY(AllocatePool(data.size()));
  CopyBytes(MutableBytesAt(copy.get(), data.size()), data);
  Current().extracted.push_back(extraction->guid);
  *output = copy.release();
  *output_size = data.size();
  *authentication_status = extraction->authentication;
  return Status::kSuccess;
}

}  // namespace velk::sim
