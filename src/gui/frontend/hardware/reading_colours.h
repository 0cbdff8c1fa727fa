// The escapes with which the hardware texts choose their colours in a label, and what they show without a reading.
#pragma once

#include <string_view>

#include "uefi/board/readings.h"

namespace velk::frontend {

inline constexpr std::u16string_view kLabelColour = u"\x1B[;37;m";
inline constexpr std::u16string_view kValueColour = u"\x1B[;45;m";
inline constexpr std::u16string_view kWarningColour = efi::kWarningEscape;
inline constexpr std::u16string_view kNoReading = u"N/A";

}  // namespace velk::frontend
