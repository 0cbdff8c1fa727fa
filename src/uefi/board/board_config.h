// An optional protocol for the board's configuration registers.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct BoardConfigProtocol {
  static constexpr Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  // Its low nibble is the processor's family code, from 1 to 5.
  static constexpr uint32_t kProcessorRegister = 0x83B0;

  void* unused;
  Status(EFIAPI* ReadByte)(BoardConfigProtocol* self, uint32_t index, uint8_t* value);
};

}  // namespace velk::efi
