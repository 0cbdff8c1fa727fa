// The board and firmware release that this build is for.
#pragma once

#include <string_view>

namespace velk {

inline constexpr std::string_view kBoardName = "ORLA K700M-CORE BOARD";
inline constexpr std::string_view kFirmwareMajorVersion = "52";
inline constexpr std::string_view kFirmwareMinorVersion = "04";
inline constexpr std::string_view kFirmwareBuildDate = "07/30/2019";

}  // namespace velk
