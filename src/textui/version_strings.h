// The version line and the utility's title, which the string package holds as formats.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace velk::textui {

// Fills `format` with the major and minor version, the build and the year that the board reports.
Result<std::u16string> FormatFirmwareVersion(std::u16string_view format);

// Fills the version line in every language. Running either of these again changes nothing.
void FillVersionStrings();
// Fills the utility's title as well.
void FillBuildYearStrings();

}  // namespace velk::textui
