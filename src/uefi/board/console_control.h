// The board's switch between a text console and a screen that is left to graphics.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class ConsoleScreenMode : uint32_t { kText = 0, kGraphics = 1 };

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // Each of the three answers may be null.
  Status(EFIAPI* GetMode)(ConsoleControlProtocol* self, ConsoleScreenMode* mode, Boolean* has_graphics,
                          Boolean* input_locked);
  Status(EFIAPI* SetMode)(ConsoleControlProtocol* self, ConsoleScreenMode mode);
  // Keeps console input away from everybody until it is unlocked with the same password. May be null.
  Status(EFIAPI* LockStdIn)(ConsoleControlProtocol* self, const char16_t* password);
};

}  // namespace velk::efi
