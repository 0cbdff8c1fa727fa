// Booting. Each of these returns only when the boot fails or the started program ends, with its status.
#pragma once

#include <span>
#include <string_view>

#include "boot/startup.h"
#include "platform/device_path.h"

namespace velk::boot {

inline constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// Only the failures of a boot option are reported as status codes.
enum class LaunchSource : bool { kOther, kBootOption };

// Every boot ends here.
Status LaunchBootOption(Startup& startup, const DevicePath& path, Bytes optional_data, LaunchSource source);

// `rest_of_order` starts with the option; the legacy BIOS is told to try the legacy options in it one after another.
Status BootOptionByNumber(Startup& startup, uint16_t number, std::span<const uint16_t> rest_of_order = {});
Status BootListEntryByIndex(Startup& startup, size_t index);

// Both try one volume after another until one succeeds. kUnsupported when there is no volume.
Status LaunchFirmwareVolumeFile(Startup& startup, const Guid& file);
Status LaunchFileOnAnyVolume(Startup& startup, std::u16string_view file_path);

}  // namespace velk::boot
