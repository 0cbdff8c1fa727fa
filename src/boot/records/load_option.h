// The contents of a Boot#### or Driver#### variable. The operating system can write these, so no length is trusted.
#pragma once

#include <cstdint>
#include <string>

#include "base/buffer.h"
#include "platform/device_path.h"

namespace velk::boot {

inline constexpr uint32_t kLoadOptionActive = 0x1;
inline constexpr uint32_t kLoadOptionHidden = 0x8;

struct LoadOption {
  bool IsActive() const { return (attributes & kLoadOptionActive) != 0; }
  bool IsHidden() const { return (attributes & kLoadOptionHidden) != 0; }
  bool IsLegacy() const;

  uint32_t attributes = 0;
  std::u16string description;
  DevicePath device_path;
  Buffer further_paths;  // What the path list holds after its first path, unchecked.
  Buffer optional_data;
};

Result<LoadOption> ParseLoadOption(Bytes bytes);

// Whether the path stands for a group of the legacy BIOS's devices.
bool IsLegacyPath(const DevicePath& path);

}  // namespace velk::boot
