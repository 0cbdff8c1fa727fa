// The flash service that every firmware image carries in its own flash driver. The update loads that driver from the
// image that is to be written and talks to it through this protocol; the running firmware's driver installs the same
// protocol at boot. Separately built components meet here, so the layout is fixed byte for byte.
#pragma once

#include <cstddef>

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// Called by `Flash` and `Verify` as they go; the update passes one that does nothing.
using FlashCallback = void(EFIAPI*)();

struct VelkFlashProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  // The third argument of `Flash` and `Verify`.
  static constexpr uint64_t kCallArgument = 16;
  // Written to the option word just before every `Flash` and `Verify`.
  static constexpr uint32_t kOptionWord = 0x40101;

  void* unused;
  // Points to a packed `VelkFlashInfo` record, read through the offsets below.
  const uint8_t* Info;
  // Neither call receives the interface; both answer 0 on success.
  int32_t(EFIAPI* Flash)(const void* image, FlashCallback progress, uint64_t argument);
  int32_t(EFIAPI* Verify)(const void* image, FlashCallback callback, uint64_t argument);
};
static_assert(sizeof(VelkFlashProtocol) == 32);

// Byte offsets of the pointers in the driver's packed information record. Each holds an unaligned 8-byte pointer:
// the ASCII texts end with a zero, the two words are 32 bits.
struct VelkFlashInfo {
  static constexpr size_t kVersionPart1 = 25;
  static constexpr size_t kVersionPart2 = 33;
  static constexpr size_t kReleaseDate = 49;
  static constexpr size_t kOptionWord = 61;
  // Counts down while `Flash` runs.
  static constexpr size_t kProgressWord = 69;
  static constexpr size_t kModelName = 77;
  // Set when `Flash` fails.
  static constexpr size_t kErrorText = 85;
  // The least size of a record that holds every pointer above.
  static constexpr size_t kMinimumSize = kErrorText + sizeof(void*);
};

// Begins a capsule file, or the capsule handed over at boot, that carries a firmware image.
inline constexpr Guid kFirmwareCapsuleGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

// The firmware-volume file of an image that holds its flash driver as a PE32 section.
inline constexpr Guid kFlashDriverFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

}  // namespace velk::efi
