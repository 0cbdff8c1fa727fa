// The board's optional on-screen keyboard. Setup lends it a screen and a pointer, and shows its window among the views.
#pragma once

#include "uefi/board/pointer.h"
#include "uefi/graphics_output.h"

namespace velk::efi {

enum class KeyboardLayout : uint32_t { kNone = 0, kDecimal = 1, kHexadecimal = 2, kFull = 3 };

// The reserved byte of its pixels is taken as alpha.
struct PointerAdapterProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  Status(EFIAPI* Start)();
  std::array<void*, 2> reserved1;
  Status(EFIAPI* Show)(PointerAdapterProtocol* self);
  Status(EFIAPI* Hide)(PointerAdapterProtocol* self);
  void* reserved2;
  // Fills a buffer of the window's size.
  Status(EFIAPI* GetImage)(PointerAdapterProtocol* self, BltPixel* pixels);
  Status(EFIAPI* SetLayout)(PointerAdapterProtocol* self, KeyboardLayout layout);
  Status(EFIAPI* GetSize)(PointerAdapterProtocol* self, uint32_t* width, uint32_t* height);
  // In both, `window` is always 0.
  Status(EFIAPI* SetPosition)(PointerAdapterProtocol* self, uint32_t window, int32_t top, int32_t left);
  Status(EFIAPI* GetPosition)(PointerAdapterProtocol* self, uint32_t window, int32_t* top, int32_t* left);
  // Null takes the pointer away.
  Status(EFIAPI* TakePointer)(PointerAdapterProtocol* self, BoardPointerProtocol* pointer);
  Boolean active;
  Status(EFIAPI* Release)(PointerAdapterProtocol* self);
  // The `delta` of this output's Blt counts pixels.
  Status(EFIAPI* TakeGraphicsOutput)(PointerAdapterProtocol* self, GraphicsOutputProtocol* output, Boolean use);
};
static_assert(offsetof(PointerAdapterProtocol, SetLayout) == 0x38 && offsetof(PointerAdapterProtocol, active) == 0x60);
static_assert(offsetof(PointerAdapterProtocol, TakeGraphicsOutput) == 0x70);

}  // namespace velk::efi
