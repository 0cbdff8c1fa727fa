// Which of the board's drive connectors a disk is plugged into.
#pragma once

#include "uefi/types.h"

namespace velk::boot {

inline constexpr uint8_t kM2Connector = 6;
inline constexpr uint8_t kNoConnector = 255;

// One less than the number that is printed beside the connector, or one of the two codes above.
uint8_t GetSataPortFromDevicePath(efi::Handle disk);

}  // namespace velk::boot
