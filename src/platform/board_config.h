// What the board's configuration says about its processor.
#pragma once

#include <cstdint>

namespace velk {

struct BoardConfigByte {
  uint8_t family_code = 0;
  bool top_bit = false;
};

// All zero on a board that does not tell.
BoardConfigByte ReadBoardConfigByte();

}  // namespace velk
