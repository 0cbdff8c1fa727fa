// What is added to a boot option's name to tell its drive: the size, the model and the connector.
#pragma once

#include <optional>
#include <string>

#include "boot/records/option_tables.h"
#include "platform/device_path.h"

namespace velk::boot {

// The whole disk that a partition lies on. Any other handle, and a partition without a disk, gives itself.
efi::Handle FindBootDeviceController(efi::Handle device);

// The size text of the drive that the path leads to, if it is of a kind that has one.
std::optional<std::u16string> GetDevicePathDeviceName(const DevicePath& path);

// Empty when no driver has a name for the disk.
std::u16string ReadDriveModelText(efi::Handle disk);

// The description with the whereabouts of the partition that a short path names.
std::optional<std::u16string> FormatBootOptionDriveName(const DevicePath& path, std::u16string_view description);

// A handler of HOOK_SETUP_ENTERED: gives every option with such a path that name.
void RenameHardDriveBootOptions(OptionTable& options);

}  // namespace velk::boot
