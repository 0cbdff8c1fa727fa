// The page on which the board's overclocking settings are saved to profile files on a USB drive and loaded from them,
// and on which the current settings are written out as readable text.
#pragma once

#include <string>
#include <vector>

#include "base/buffer.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::frontend {

// Returns when the user leaves the page, and shows again what was shown before. kUnsupported, with nothing shown,
// while there is no USB drive.
Status RunProfilePage(efi::ProfileProvider provider);

// The file that Ctrl+F2 writes: UTF-16 with a byte order mark, the time, and a line for each of `lines`.
Result<Buffer> BuildSettingsText(const efi::Time& time, const std::vector<std::u16string>& lines);

}  // namespace velk::frontend
