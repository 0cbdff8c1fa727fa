// Expanding the compressed and the GUID-defined sections of firmware files.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// The firmware's standard decompression. `GetInfo` tells the two buffer sizes that `Decompress` needs.
struct DecompressProtocol {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  Status(EFIAPI* GetInfo)(DecompressProtocol* self, const void* source, uint32_t source_size,
                          uint32_t* destination_size, uint32_t* scratch_size);
  Status(EFIAPI* Decompress)(DecompressProtocol* self, const void* source, uint32_t source_size, void* destination,
                             uint32_t destination_size, void* scratch, uint32_t scratch_size);
};
static_assert(sizeof(DecompressProtocol) == 16);

// Installed under the definition GUID of the sections that it expands. The output comes from the pool and belongs to
// the caller.
struct GuidedSectionExtractionProtocol {
  Status(EFIAPI* ExtractSection)(GuidedSectionExtractionProtocol* self, const void* input_section, void** output,
                                 size_t* output_size, uint32_t* authentication_status);
};

// Bits of the authentication status that an extraction reports.
inline constexpr uint32_t kAuthenticationTestFailed = 0x08;

}  // namespace velk::efi
