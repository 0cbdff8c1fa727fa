#include "platform/board_config.h"

#include "platform/protocols.h"
#include "uefi/board/board_config.h"

namespace velk {

BoardConfigByte ReadBoardConfigByte() {
  constexpr uint8_t kFamilyBits = 0x0F;
  constexpr uint8_t kTopBit = 0x80;
  auto* config = FindProtocol<efi::BoardConfigProtocol>();
  uint8_t value = 0;
  if (!config || Failed(config->ReadByte(config, efi::BoardConfigProtocol::kProcessorRegister, &value))) return {};
  return {.family_code = static_cast<uint8_t>(value & kFamilyBits), .top_bit = (value & kTopBit) != 0};
}

}  // namespace velk
