// The board's pointer driver, without which graphical setup does not run. It must be there even if no pointer is.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// A button counts for as long as it is held. Steps of the wheel have a reading without buttons between them.
enum class PointerButton : uint32_t { kNone = 0, kRight = 1, kThird = 4, kLeft = 6, kWheelUp = 7, kWheelDown = 10 };

// Setup reads the pointer and draws the cursor itself.
enum class PointerMode : uint32_t { kGraphical = 3 };

// Whether setup is taking pointer input at the moment; it is not while a progress box is up.
enum class PointerUse : uint32_t { kSuspended = 0, kActive = 2 };

struct BoardPointerProtocol {
  static constexpr Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  void* reserved1;
  // Takes the next reading, which `GetPosition` and `GetButton` then tell.
  Status(EFIAPI* Refresh)(BoardPointerProtocol* self);
  Status(EFIAPI* SetArea)(BoardPointerProtocol* self, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  Status(EFIAPI* Resume)(BoardPointerProtocol* self);
  Status(EFIAPI* Hide)(BoardPointerProtocol* self);
  void* reserved2;
  Status(EFIAPI* GetPosition)(BoardPointerProtocol* self, uint32_t* x, uint32_t* y, uint32_t* z);
  void* reserved3;
  Status(EFIAPI* Start)(BoardPointerProtocol* self, PointerMode mode);
  Status(EFIAPI* GetButton)(BoardPointerProtocol* self, PointerButton* button);
  std::array<void*, 2> reserved4;
  Status(EFIAPI* Stop)(BoardPointerProtocol* self);
  std::array<void*, 3> reserved5;
  Status(EFIAPI* SetUse)(BoardPointerProtocol* self, PointerUse use);
  std::array<void*, 2> reserved6;
  // These two are not given the interface, but an object of the caller's that means nothing to the board.
  Boolean(EFIAPI* IsBusy)(const void* caller);
  void(EFIAPI* EndPass)(const void* caller);
};
static_assert(offsetof(BoardPointerProtocol, GetPosition) == 0x30 && offsetof(BoardPointerProtocol, GetButton) == 0x48);
static_assert(offsetof(BoardPointerProtocol, Stop) == 0x60 && offsetof(BoardPointerProtocol, SetUse) == 0x80);
static_assert(offsetof(BoardPointerProtocol, EndPass) == 0xA0);

}  // namespace velk::efi
