// The board's store of the pictures that graphical setup shows, as BMP, PNG or JPEG files in packages.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// The package that holds setup's own pictures.
inline constexpr Guid kSetupImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// A package can be read from the time it is opened until it is released. The data stays the board's.
struct ImageProviderProtocol {
  static constexpr Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  Status(EFIAPI* ReadImage)(const Guid* package, uint16_t id, const void** data, size_t* size);
  // `id` is frame number `index` of an animation of `count` frames. An index outside the animation must be refused.
  Status(EFIAPI* ReadFrame)(const Guid* package, uint16_t id, int32_t count, int32_t index, const void** data,
                            size_t* size);
  std::array<void*, 14> reserved1;
  Status(EFIAPI* OpenPackage)(const Guid* package);
  void* reserved2;
  Status(EFIAPI* ReleasePackage)(const Guid* package);
};
static_assert(offsetof(ImageProviderProtocol, OpenPackage) == 0x80);
static_assert(offsetof(ImageProviderProtocol, ReleasePackage) == 0x90);

}  // namespace velk::efi
