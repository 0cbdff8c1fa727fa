// Reading the files of a firmware volume, and their sections.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class SectionType : uint8_t {
  kCompression = 0x01,
  kGuidDefined = 0x02,
  kPe32 = 0x10,
  kUserInterface = 0x15,
  kFirmwareVolumeImage = 0x17,
  kFreeformSubtypeGuid = 0x18,
  kRaw = 0x19,
};

// The reading members allocate from the pool when `*buffer` is null.
struct FirmwareVolume2Protocol {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  Status(EFIAPI* ReadFile)(FirmwareVolume2Protocol* self, const Guid* name, void** buffer, size_t* size,
                           uint8_t* file_type, uint32_t* attributes, uint32_t* authentication);
  Status(EFIAPI* ReadSection)(FirmwareVolume2Protocol* self, const Guid* name, SectionType type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authentication);
  void* WriteFile;
  void* GetNextFile;
  uint32_t key_size;
  Handle parent_handle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(FirmwareVolume2Protocol) == 80);

}  // namespace velk::efi
