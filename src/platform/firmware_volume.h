// Sections of the files in the firmware's volumes.
#pragma once

#include "base/buffer.h"
#include "uefi/firmware_volume.h"

namespace velk {

Result<Buffer> ReadFirmwareSection(efi::Handle volume, const Guid& file, efi::SectionType type, size_t instance = 0);

// A section of the firmware file that `image` was loaded from. kUnsupported when it came from anywhere else.
Result<Buffer> ReadImageSection(efi::Handle image, efi::SectionType type, size_t instance = 0);

// The first raw section of `file` in the first volume that has it, or kNotFound.
Result<Buffer> ReadFirmwareVolumeFile(const Guid& file);

}  // namespace velk
