// The dialog in which the user picks one of the USB drives.
#pragma once

#include <optional>

#include "platform/file_system_list.h"
#include "uefi/hii.h"

namespace velk::frontend {

// The USB ordinal of the drive that was chosen; nothing for Cancel or Esc.
std::optional<size_t> ChooseUsbDrive(const FileSystemList& drives, efi::StringId prompt);

}  // namespace velk::frontend
