// The board's stand-in for its flash part: a variable that records the firmware last written, whose release the board
// then reports as its own. QEMU's flash holds the machine's real firmware and is never written.
#pragma once

#include "board/flash/signed_capsule.h"

namespace velk::board {

struct StoredFirmware {
  ReleaseFacts facts;
  uint32_t length;
  Sha256 digest;
};

// The release built in, until an update has written another.
ReleaseFacts RunningRelease();

Status WriteFirmwareStore(const CheckedCapsule& capsule);

}  // namespace velk::board
