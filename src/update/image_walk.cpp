/*
 * Finds a file by GUID, or a section by type, by walking the headers of a firmware image. The walk
 * is mutually recursive: volumes hold files, a volume-image file holds sections, and those may
 * hold compressed data or further volumes, with a depth passed down to bound the recursion. A file
 * or section is entered once ReadFileExtent or ReadSectionExtent has fitted its size to the bytes
 * that remain. Expanded data goes through Charge and Keep, so results are views into the caller's
 * buffer or into storage of the ImageWalk, and must not outlive either.
 */
#include "update/image_walk.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "platform/protocols.h"
#include "uefi/board/flash.h"
#include "uefi/decompress.h"
#include "update/lzma_decoder.h"

namespace velk::update {
namespace {

// The capsule header that may begin a file.
constexpr size_t kCapsuleStoredLengthOffset = 24;
constexpr size_t kCapsuleImageOffsetOffset = 28;
// A header is recognised only in a file longer than this.
constexpr size_t kShortestCapsuleFile = 28;

// The volume header.
constexpr size_t kVolumeLengthOffset = 32;
constexpr size_t kVolumeSignatureOffset = 40;
constexpr uint32_t kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr size_t kVolumeHeaderLengthOffset = 48;
constexpr size_t kExtendedHeaderOffsetOffset = 52;
constexpr uint16_t kVolumeHeaderLength = 72;
constexpr size_t kExtendedHeaderSizeOffset = 16;
// Volumes begin on these steps from the start of the image or from the end of the volume before.
constexpr size_t kVolumeScanStep = 4096;

// The file header.
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kLargeFileHeaderSize = 32;
constexpr size_t kFileTypeOffset = 18;
constexpr size_t kFileAttributesOffset = 19;
// The size takes three bytes and the state the fourth, at 23, so a 32-bit read here must be
// masked: 0xF8000130 gives 0x130, or 304 bytes.
constexpr size_t kFileSizeOffset = 20;
constexpr size_t kFileStateOffset = 23;
constexpr size_t kLargeFileSizeOffset = 24;
constexpr uint8_t kLargeFileAttribute = 0x01;
constexpr uint8_t kErasedState = 0xFF;
constexpr uint8_t kRawFile = 0x01;
constexpr uint8_t kVolumeImageFile = 0x0B;
constexpr uint8_t kPadFile = 0xF0;
constexpr size_t kFileAlignment = 8;

// The section header.
constexpr size_t kSectionHeaderSize = 4;
constexpr size_t kLargeSectionHeaderSize = 8;
constexpr uint32_t kSizeMask = 0xFFFFFF;
constexpr uint32_t kLargeSectionSize = 0xFFFFFF;
constexpr unsigned kSectionTypeShift = 24;
constexpr uint32_t kErasedWord = 0xFFFFFFFF;
constexpr size_t kSectionAlignment = 4;

// What follows the header of a compression section: the expanded length, the type, the data.
constexpr size_t kCompressionTypeOffset = 4;
constexpr size_t kCompressedDataOffset = 5;
constexpr uint8_t kNotCompressed = 0;
constexpr uint8_t kStandardCompression = 1;
// The shortest LZMA data: its header and one byte.
constexpr size_t kShortestLzmaData = kLzmaHeaderSize + 1;
// What the standard decompression may ask for as scratch space.
constexpr uint32_t kLargestScratch = 1024 * 1024;

// Integer division drops the remainder: 21 on a step of 4 becomes (21 + 3) / 4 * 4 = 24, and 24
// stays 24.
constexpr size_t RoundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

template <PlainValue T>
T ValueAt(Bytes bytes, size_t offset) {
  // A read past the end gives zero instead of an error. For a section word that means size 0,
  // below the 4-byte header, and the section is refused.
  return ReadAt<T>(bytes, offset).value_or(T{});
}

// Each file's header and size, when both lie within `rest`.
struct FileExtent {
  size_t header_size;
  size_t size;
};
std::optional<FileExtent> ReadFileExtent(Bytes rest) {
  if (rest.size() < kFileHeaderSize) return std::nullopt;
  const bool large = (ValueAt<uint8_t>(rest, kFileAttributesOffset) & kLargeFileAttribute) != 0;
  FileExtent extent{kFileHeaderSize, ValueAt<uint32_t>(rest, kFileSizeOffset) & kSizeMask};
  if (large) {
    if (rest.size() < kLargeFileHeaderSize) return std::nullopt;
    extent = {kLargeFileHeaderSize, ValueAt<uint32_t>(rest, kLargeFileSizeOffset)};
  }
  // The lower bound also keeps the walk moving: a size of 0 would leave the offset where it was
  // and loop forever.
  if (extent.size < extent.header_size || extent.size > rest.size()) return std::nullopt;
  return extent;
}

// Each section's header and size, when both lie within `rest`.
std::optional<FileExtent> ReadSectionExtent(Bytes rest) {
  const uint32_t word = ValueAt<uint32_t>(rest, 0);
  FileExtent extent{kSectionHeaderSize, word & kSizeMask};
  // The largest 24-bit value is not a size but a sign that the real one follows in the next four
  // bytes.
  if (extent.size == kLargeSectionSize) {
    const auto size = ReadAt<uint32_t>(rest, kSectionHeaderSize);
    if (!size) return std::nullopt;
    extent = {kLargeSectionHeaderSize, *size};
  }
  if (extent.size < extent.header_size || extent.size > rest.size()) return std::nullopt;
  return extent;
}

// Where the files of a volume begin, when it is one that this search reads.
std::optional<size_t> FirstFileOffset(Bytes volume) {
  if (ValueAt<uint16_t>(volume, kVolumeHeaderLengthOffset) != kVolumeHeaderLength) return std::nullopt;
  const size_t extended = ValueAt<uint16_t>(volume, kExtendedHeaderOffsetOffset);
  if (extended == 0) return kVolumeHeaderLength;
  // The extended header stores its own size. With that header at 96 and a size of 20, the files
  // begin at 116 rounded up to 120.
  const auto size = ReadAt<uint32_t>(volume, extended + kExtendedHeaderSizeOffset);
  if (!size) return std::nullopt;
  return RoundUp(extended + *size, kFileAlignment);
}

}  // namespace

CapsuleLayout ReadCapsuleLayout(Bytes file) {
  if (file.size() <= kShortestCapsuleFile || ValueAt<Guid>(file, 0) != efi::kFirmwareCapsuleGuid) return {file};
  if (ValueAt<uint32_t>(file, kCapsuleStoredLengthOffset) != static_cast<uint32_t>(file.size()))
    return {.image = file, .stored_length_differs = true};
  const size_t offset = ValueAt<uint16_t>(file, kCapsuleImageOffsetOffset);
  // The clamp turns an offset beyond the end into an empty image, in which FindInVolumes finds
  // nothing; subspan would be undefined there.
  return {file.subspan(std::min(offset, file.size()))};
}

Result<Bytes> ImageWalk::FindFileInImage(Bytes image, const Guid& file) { return FindInVolumes(image, file, 0); }

Result<FoundSection> ImageWalk::FindFileSection(Bytes buffer, const std::optional<Guid>& file, efi::SectionType type) {
  if (!file) return FindInSections(buffer, type, 0);
  // FindInVolumes returns the file with its header, which FindSectionInFile needs to read the type
  // and to skip the right header size.
  return FindSectionInFile(TRY(FindInVolumes(buffer, *file, 0)), type, 0);
}

Result<Bytes> ImageWalk::FindInVolumes(Bytes image, const Guid& file, int depth) {
  // Depth starts at 0, so 8 is still searched and 9 is refused, which bounds the stack that a
  // deeply nested image can use.
  if (depth > kDeepestNesting) return Status::kNotFound;
  size_t position = 0;
  while (position < image.size()) {
    const Bytes rest = image.subspan(position);
    if (ValueAt<uint32_t>(rest, kVolumeSignatureOffset) != kVolumeSignature) {
      // The last step is cut to what is left: an image of 5000 bytes without a volume is probed at
      // 0 and 4096, and the position then ends at 5000.
      position += std::min(kVolumeScanStep, rest.size());
      continue;
    }
    const uint64_t length = ValueAt<uint64_t>(rest, kVolumeLengthOffset);
    // A signature whose length does not fit ends the whole scan, since the length is what leads to
    // the next volume.
    if (length < kVolumeHeaderLength || length > rest.size()) return Status::kNotFound;
    if (auto found = FindInVolume(rest.first(length), file, depth)) return found;
    position += length;
  }
  return Status::kNotFound;
}

Result<Bytes> ImageWalk::FindInVolume(Bytes volume, const Guid& file, int depth) {
  const auto first = FirstFileOffset(volume);
  if (!first) return Status::kNotFound;
  for (size_t offset = *first; offset < volume.size();) {
    const Bytes rest = volume.subspan(offset);
    const auto extent = ReadFileExtent(rest);
    // An all-ones state byte is erased flash, the free space after the last file. A header that
    // does not fit ends the volume in the same way.
    if (!extent || ValueAt<uint8_t>(rest, kFileStateOffset) == kErasedState) break;
    const Bytes whole = rest.first(extent->size);
    // The GUID is compared before the type, so a volume-image file that is itself wanted is
    // returned whole and not searched.
    if (ValueAt<Guid>(whole, 0) == file) return whole;
    if (ValueAt<uint8_t>(whole, kFileTypeOffset) == kVolumeImageFile) {
      // The nested volume may lie inside compressed sections, so FindInSections unwraps it before
      // the volume search starts again one level down.
      const auto nested =
          FindInSections(whole.subspan(extent->header_size), efi::SectionType::kFirmwareVolumeImage, depth + 1);
      if (nested) {
        if (auto found = FindInVolumes(nested->data, file, depth + 1)) return found;
      }
    }
    offset += RoundUp(extent->size, kFileAlignment);
  }
  return Status::kNotFound;
}

Result<FoundSection> ImageWalk::FindSectionInFile(Bytes file, efi::SectionType type, int depth) {
  const uint8_t file_type = ValueAt<uint8_t>(file, kFileTypeOffset);
  // These two types are not made of sections, so their contents must not be read as section
  // headers.
  if (file_type == kRawFile || file_type == kPadFile) return Status::kNotFound;
  const auto extent = ReadFileExtent(file);
  if (!extent) return Status::kNotFound;
  return FindInSections(file.subspan(extent->header_size), type, depth);
}

Result<FoundSection> ImageWalk::FindInSections(Bytes sections, efi::SectionType type, int depth) {
  if (depth > kDeepestNesting) return Status::kNotFound;
  // Rounding can carry the offset past the end: a last section of 10 bytes moves it to 12. The
  // first test then keeps the unsigned subtraction in the second from wrapping.
  for (size_t offset = 0; offset < sections.size() && sections.size() - offset >= kSectionHeaderSize;) {
    const Bytes rest = sections.subspan(offset);
    if (ValueAt<uint32_t>(rest, 0) == kErasedWord) break;
    const auto extent = ReadSectionExtent(rest);
    if (!extent) break;
    const FoundSection section{rest.first(extent->size),
                               rest.subspan(extent->header_size, extent->size - extent->header_size)};
    // The top byte of the header word is the type: 0x10000204 is type 0x10 with size 0x204, or 516
    // bytes.
    const auto section_type = static_cast<efi::SectionType>(ValueAt<uint32_t>(rest, 0) >> kSectionTypeShift);
    if (section_type == type) return section;
    if (section_type == efi::SectionType::kGuidDefined) {
      // Any answer but kAborted is final, kNotFound included, so sections after an expanded one
      // are not searched. A compression section that fails or lacks the type lets the walk go on.
      if (auto extracted = SearchGuidedSection(section, type, depth + 1); extracted.status() != Status::kAborted)
        return extracted;
    } else if (section_type == efi::SectionType::kCompression) {
      if (auto expanded = ExtractCompressedSection(section, type, depth + 1)) return expanded;
    }
    offset += RoundUp(extent->size, kSectionAlignment);
  }
  return Status::kNotFound;
}

// kAborted when the section was not expanded, so that the walk goes on after it.
Result<FoundSection> ImageWalk::SearchGuidedSection(const FoundSection& section, efi::SectionType type, int depth) {
  const auto definition = ReadAt<Guid>(section.data, 0);
  if (!definition || !std::ranges::contains(kSectionExtractions, *definition)) return Status::kAborted;
  const auto protocol = LocateInterface(*definition);
  if (!protocol || !*protocol) return Status::kAborted;
  auto* extraction = static_cast<efi::GuidedSectionExtractionProtocol*>(*protocol);
  PoolPtr<std::byte> output;
  size_t size = 0;
  uint32_t authentication = 0;
  // out_ptr hands the service's pool buffer to `output` when the call ends, so the refusals below
  // free it too.
  const Status status =
      extraction->ExtractSection(extraction, section.whole.data(), std::out_ptr(output), &size, &authentication);
  if (Failed(status) || (authentication & efi::kAuthenticationTestFailed) != 0 || (!output && size != 0))
    return Status::kAborted;
  const auto kept = Keep(std::move(output), size);
  if (!kept) return Status::kAborted;
  return FindInSections(*kept, type, depth);
}

Result<FoundSection> ImageWalk::ExtractCompressedSection(const FoundSection& section, efi::SectionType type,
                                                         int depth) {
  auto* decompress = TRY(LocateProtocol<efi::DecompressProtocol>());
  // With fewer than five bytes the type would read as 0, not compressed, and the subspan would
  // start past the end.
  if (section.data.size() < kCompressedDataOffset) return Status::kVolumeCorrupted;
  const uint8_t compression = ValueAt<uint8_t>(section.data, kCompressionTypeOffset);
  const Bytes data = section.data.subspan(kCompressedDataOffset);
  if (compression == kNotCompressed) return FindInSections(data, type, depth);
  Buffer expanded;
  if (compression == kStandardCompression) {
    const auto data_size = static_cast<uint32_t>(std::min<size_t>(data.size(), UINT32_MAX));
    uint32_t size = 0;
    uint32_t scratch_size = 0;
    TRY(decompress->GetInfo(decompress, data.data(), data_size, &size, &scratch_size));
    if (scratch_size > kLargestScratch) return Status::kOutOfResources;
    // Both sizes are claims of the compressed data, so they are charged before anything is
    // allocated.
    TRY(Charge(size));
    TRY(Charge(scratch_size));
    expanded = TRY(Buffer::Allocate(size));
    Buffer scratch = TRY(Buffer::Allocate(scratch_size));
    TRY(decompress->Decompress(decompress, data.data(), data_size, expanded.data(), size, scratch.data(),
                               scratch_size));
  } else {
    if (data.size() < kShortestLzmaData) return Status::kInvalidParameter;
    const size_t size = TRY(ReadLzmaDecodedSize(data));
    TRY(Charge(size));
    TRY(Charge(TRY(LzmaModelSize(data))));
    expanded = TRY(DecodeLzma(data, size));
  }
  return FindInSections(Keep(std::move(expanded)), type, depth);
}

Status ImageWalk::Charge(size_t size) {
  // Subtracting from the limit cannot wrap, since expanded_bytes_ never exceeds it, while adding a
  // huge size could. With 60 MiB used, 5 MiB more is refused because 4 remain.
  if (size > kMostExpandedBytes - expanded_bytes_) return Status::kOutOfResources;
  expanded_bytes_ += size;
  return Status::kSuccess;
}

Bytes ImageWalk::Keep(Buffer expanded) {
  // The view is taken before the buffer moves into the vector, so it relies on a move of Buffer
  // leaving the bytes in place, also when the vector grows.
  const Bytes kept = expanded.bytes();
  expanded_.push_back(std::move(expanded));
  return kept;
}

Result<Bytes> ImageWalk::Keep(PoolPtr<std::byte> expanded, size_t size) {
  TRY(Charge(size));
  const Bytes kept = BytesAt(expanded.get(), size);
  extracted_.push_back(std::move(expanded));
  return kept;
}

}  // namespace velk::update
