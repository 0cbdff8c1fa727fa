/*
 * Builds firmware images byte by byte and provides flash services that a test can script. The
 * builders nest: sections go into files, files into volumes, and a volume can go into a capsule or
 * a section again, each step returning plain bytes. `FakeFlash` fills a protocol and an
 * information record whose entries point back into the object, so it has to stay at one address
 * while in use. Calls through the protocol reach it by way of a static owner for its slot.
 */
#include "support/firmware_image.h"

#include <algorithm>
#include <cstring>

#include "platform/protocols.h"
#include "simulator/handles.h"

namespace velk::test {
namespace {

constexpr uint32_t kVolumeSignature = 0x4856465F;
constexpr uint16_t kVolumeHeaderLength = 72;
constexpr size_t kVolumeLengthOffset = 32;
constexpr size_t kVolumeSignatureOffset = 40;
constexpr size_t kVolumeHeaderLengthOffset = 48;
constexpr size_t kExtendedHeaderOffsetOffset = 52;
constexpr uint8_t kLargeFileAttribute = 0x01;
constexpr uint8_t kFileStateValid = 0xF8;
constexpr uint32_t kLargeSectionSize = 0xFFFFFF;
constexpr uint16_t kGuidedDataOffset = 4 + 20;

void PadTo(ByteVector& bytes, size_t alignment, std::byte fill = std::byte{0}) {
  while (bytes.size() % alignment != 0) bytes.push_back(fill);
}

template <PlainValue T>
void Put(ByteVector& bytes, size_t offset, const T& value) {
  if (bytes.size() < offset + sizeof(T)) bytes.resize(offset + sizeof(T));
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

void Append(ByteVector& bytes, Bytes more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

}  // namespace

// The first word holds the size, header included, in its low 24 bits and the type in the top byte:
// 5 bytes of data under type 0x10 give 0x10000009. A large section has all size bits set there and
// its real size in the next word. Without `large`, the total must stay below 0xFFFFFF, or it reads
// as the large mark or spills into the type.
ByteVector Section(efi::SectionType type, Bytes data, SectionOptions options) {
  ByteVector section;
  const size_t header = options.large ? 8 : 4;
  const auto size = static_cast<uint32_t>(header + data.size());
  Put(section, 0, (options.large ? kLargeSectionSize : size) | uint32_t{std::to_underlying(type)} << 24);
  if (options.large) Put(section, 4, size);
  Append(section, data);
  return section;
}

ByteVector Sections(std::initializer_list<ByteVector> sections) {
  ByteVector joined;
  for (const ByteVector& section : sections) {
    PadTo(joined, 4);
    Append(joined, section);
  }
  return joined;
}

ByteVector GuidedSection(const Guid& definition, Bytes sections) {
  ByteVector data;
  Put(data, 0, definition);
  // Counted from the start of the section, so it holds only with the 4-byte header that `Section`
  // writes by default.
  Put(data, 16, kGuidedDataOffset);
  Put(data, 18, uint16_t{0x01});
  Append(data, sections);
  return Section(efi::SectionType::kGuidDefined, data);
}

ByteVector CompressionSection(uint8_t compression, Bytes data, uint32_t expanded_size) {
  ByteVector body;
  Put(body, 0, expanded_size);
  Put(body, 4, compression);
  Append(body, data);
  return Section(efi::SectionType::kCompression, body);
}

ByteVector File(const Guid& name, Bytes sections, FileOptions options) {
  ByteVector file;
  const size_t header = options.large ? 32 : 24;
  const auto size = static_cast<uint32_t>(header + sections.size());
  Put(file, 0, name);
  Put(file, 18, options.type);
  Put(file, 19, options.large ? kLargeFileAttribute : uint8_t{0});
  // Writes four bytes and so clears byte 23 as well; the state has to be put after it. For 100
  // bytes of sections the size is 124, while a large file has zero here and its size at 24.
  Put(file, 20, options.large ? 0u : size);
  Put(file, 23, kFileStateValid);
  if (options.large) Put(file, 24, size);
  file.resize(header);
  Append(file, sections);
  return file;
}

ByteVector Volume(std::initializer_list<ByteVector> files, VolumeOptions options) {
  ByteVector volume(kVolumeHeaderLength);
  Put(volume, kVolumeSignatureOffset, kVolumeSignature);
  Put(volume, kVolumeHeaderLengthOffset, kVolumeHeaderLength);
  if (options.extended_header_size != 0) {
    Put(volume, kExtendedHeaderOffsetOffset, kVolumeHeaderLength);
    // The extended header's size follows its 16-byte name. It must be at least 20, or the resize
    // below cuts off this very field. With 20, the header ends at 92 and the first file starts at
    // 96.
    Put(volume, size_t{kVolumeHeaderLength} + 16, options.extended_header_size);
    volume.resize(kVolumeHeaderLength + options.extended_header_size);
  }
  for (const ByteVector& file : files) {
    // Filled with 0xFF like erased flash, so that a reader that meets padding in place of a header
    // sees no file.
    PadTo(volume, 8, std::byte{0xFF});
    Append(volume, file);
  }
  PadTo(volume, 8, std::byte{0xFF});
  // Put last, as the length covers all files and the padding after them.
  Put(volume, kVolumeLengthOffset, uint64_t{volume.size()});
  return volume;
}

// `image_offset` must be at least 30, the end of the fields put here, because the resize also
// shortens. The length goes in last: a 100-byte image at 64 gives 164.
ByteVector Capsule(Bytes image, uint16_t image_offset) {
  ByteVector capsule;
  Put(capsule, 0, efi::kFirmwareCapsuleGuid);
  Put(capsule, 28, image_offset);
  capsule.resize(image_offset);
  Append(capsule, image);
  Put(capsule, 24, static_cast<uint32_t>(capsule.size()));
  return capsule;
}

ByteVector Join(std::initializer_list<Bytes> parts) {
  ByteVector joined;
  for (const Bytes part : parts) Append(joined, part);
  return joined;
}

ByteVector DriverFile(Bytes driver, const Guid& name) { return File(name, Section(efi::SectionType::kPe32, driver)); }

// The service's functions receive no interface, so each slot has functions of its own.
template <size_t kSlot>
struct FakeFlashCalls {
  // The service made last on this slot gets the calls, so services that are in use together need
  // different slots.
  static inline FakeFlash* owner = nullptr;

  static int32_t EFIAPI Verify(const void* image, efi::FlashCallback, uint64_t) { return owner->Verify(image); }
  static int32_t EFIAPI Flash(const void* image, efi::FlashCallback progress, uint64_t) {
    return owner->Flash(image, progress);
  }
};

namespace {

// Turns the run-time `slot` into a template argument by comparing it with each index and acting on
// the one that matches. A slot of `kSlots` or more matches none and leaves the protocol without
// functions.
template <size_t... kSlots>
void Bind(FakeFlash* flash, size_t slot, efi::VelkFlashProtocol& protocol, std::index_sequence<kSlots...>) {
  ((slot == kSlots ? (FakeFlashCalls<kSlots>::owner = flash, protocol.Verify = FakeFlashCalls<kSlots>::Verify,
                      protocol.Flash = FakeFlashCalls<kSlots>::Flash, 0)
                   : 0),
   ...);
}

}  // namespace

FakeFlash::FakeFlash(size_t slot, std::string model) : slot_(slot), model_(std::move(model)) {
  Bind(this, slot, protocol_, std::make_index_sequence<kSlots>{});
  Point(efi::VelkFlashInfo::kVersionPart1, version_part1_.c_str());
  Point(efi::VelkFlashInfo::kVersionPart2, version_part2_.c_str());
  Point(efi::VelkFlashInfo::kReleaseDate, release_date_.c_str());
  Point(efi::VelkFlashInfo::kOptionWord, &option_word_);
  Point(efi::VelkFlashInfo::kProgressWord, &progress_word);
  Point(efi::VelkFlashInfo::kModelName, model_.c_str());
  Point(efi::VelkFlashInfo::kErrorText, error_text.c_str());
  protocol_.Info = record.data();
}

// Stores the address, not the text, so the target has to outlive the record's use. Copied as bytes
// because the record promises no alignment for a pointer.
void FakeFlash::Point(size_t offset, const void* target) {
  std::memcpy(record.data() + offset, &target, sizeof(target));
}

void FakeFlash::Install(efi::Handle handle) {
  handle_ = sim::Handles::Current().Install(efi::VelkFlashProtocol::kGuid, &protocol_, handle);
}

bool FakeFlash::installed() const {
  // Compares the interface's address, as several services can be installed under the same GUID.
  return std::ranges::any_of(HandlesWith(efi::VelkFlashProtocol::kGuid), [this](efi::Handle handle) {
    return HandleInterface(handle, efi::VelkFlashProtocol::kGuid).value_or(nullptr) == &protocol_;
  });
}

ByteVector FakeFlash::AddDriver(sim::Firmware& firmware, Status entry_status, Status load_status) {
  return firmware.images.AddProgram({.entry =
                                         [this, entry_status](efi::Handle, efi::SystemTable*) {
                                           started = true;
                                           if (Succeeded(entry_status)) Install();
                                           return entry_status;
                                         },
                                     .is_driver = true,
                                     .load_status = load_status});
}

int32_t FakeFlash::Verify(const void* image) {
  verified.push_back(image);
  option_words.push_back(option_word_);
  // Cleared after logging, so each entry in `option_words` shows what was written since the call
  // before.
  option_word_ = 0;
  if (during_verify) during_verify(image);
  return verify_answer;
}

int32_t FakeFlash::Flash(const void* image, efi::FlashCallback progress) {
  flashed.push_back(image);
  option_words.push_back(option_word_);
  option_word_ = 0;
  for (const uint32_t step : progress_steps) {
    // Set before the callback, which can then read this step's value through the record.
    progress_word = step;
    progress();
    if (during_flash) during_flash();
  }
  // A test may have assigned a new `error_text`, which can move its characters, so the record is
  // pointed at them again.
  Point(efi::VelkFlashInfo::kErrorText, error_text.c_str());
  return flash_answer;
}

}  // namespace velk::test
