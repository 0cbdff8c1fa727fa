// Firmware images for the update's tests, built from volumes, files and sections, and flash services that stand in
// for the driver that an image carries.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "simulator/firmware.h"
#include "uefi/board/flash.h"
#include "uefi/firmware_volume.h"

namespace velk::test {

using sim::ByteVector;

inline constexpr uint8_t kDriverFile = 0x07;
inline constexpr uint8_t kRawFile = 0x01;
inline constexpr uint8_t kVolumeImageFile = 0x0B;
inline constexpr uint8_t kLzmaCompression = 2;

struct SectionOptions {
  // The 8-byte header with the 32-bit size.
  bool large = false;
};
ByteVector Section(efi::SectionType type, Bytes data, SectionOptions options = {});
// Sections one after the other, each on a 4-byte step.
ByteVector Sections(std::initializer_list<ByteVector> sections);
ByteVector GuidedSection(const Guid& definition, Bytes sections);
// `data` is already in the form of `compression`.
ByteVector CompressionSection(uint8_t compression, Bytes data, uint32_t expanded_size);

struct FileOptions {
  uint8_t type = kDriverFile;
  // The 32-byte header with the 32-bit size.
  bool large = false;
};
ByteVector File(const Guid& name, Bytes sections, FileOptions options = {});

struct VolumeOptions {
  // Puts an extended header of this size before the files.
  uint32_t extended_header_size = 0;
};
// The files one after the other, each on an 8-byte step.
ByteVector Volume(std::initializer_list<ByteVector> files, VolumeOptions options = {});
// A capsule file: the header with the file's length, then `image` at `image_offset`.
ByteVector Capsule(Bytes image, uint16_t image_offset = 64);

ByteVector Join(std::initializer_list<Bytes> parts);

// The file that holds a driver in a PE32 section.
ByteVector DriverFile(Bytes driver, const Guid& name = efi::kFlashDriverFileGuid);

// A flash service as a flash driver installs it. Its calls are counted, and it answers as told.
class FakeFlash {
 public:
  // There are this many at once: the running firmware's, and those of two images.
  static constexpr size_t kSlots = 3;

  // Make it after the firmware, so that it is gone first.
  explicit FakeFlash(size_t slot, std::string model = "K700M");

  // On a new handle, or on `handle`.
  void Install(efi::Handle handle = nullptr);
  bool installed() const;
  const efi::VelkFlashProtocol& protocol() const { return protocol_; }

  // A driver whose entry installs this service, as the program that `images` runs.
  ByteVector AddDriver(sim::Firmware& firmware, Status entry_status = Status::kSuccess,
                       Status load_status = Status::kSuccess);

  int32_t verify_answer = 0;
  int32_t flash_answer = 0;
  // The progress word's values, one per progress call that `Flash` makes.
  std::vector<uint32_t> progress_steps;
  // Runs inside `Verify`, with the image.
  std::function<void(const void* image)> during_verify;
  // Runs inside `Flash` after each progress call.
  std::function<void()> during_flash;
  std::string error_text = "write failed at block 7";
  // Counts down from here while `Flash` runs.
  uint32_t progress_word = 1000;

  bool started = false;
  std::vector<const void*> verified;
  std::vector<const void*> flashed;
  // The option word at each call of `Verify` and `Flash`.
  std::vector<uint32_t> option_words;

  // The record as the driver lays it out.
  std::array<uint8_t, efi::VelkFlashInfo::kMinimumSize> record{};

 private:
  template <size_t kSlot>
  friend struct FakeFlashCalls;

  int32_t Verify(const void* image);
  int32_t Flash(const void* image, efi::FlashCallback progress);
  void Point(size_t offset, const void* target);

  size_t slot_;
  efi::VelkFlashProtocol protocol_{};
  efi::Handle handle_ = nullptr;
  std::string model_;
  std::string version_part1_ = "53";
  std::string version_part2_ = "10";
  std::string release_date_ = "11/02/2026";
  uint32_t option_word_ = 0;
};

}  // namespace velk::test
