// The optional protocols through which a board takes part in the start-up flow, and the one that it is offered.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// What the power-on self test has found.
struct PostErrorStateProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  static constexpr uint8_t kReport = 1;

  uint8_t reserved;
  uint8_t first_error;  // Never reported in a fast boot.
  uint8_t second_error;
  uint8_t board_data[29];
  void(EFIAPI* Collect)();
};
static_assert(offsetof(PostErrorStateProtocol, Collect) == 32);

struct PostErrorPromptProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;
  // Either of these asks for setup.
  static constexpr Status kEnterSetupStatus{0x88000001};
  static constexpr uint8_t kEnterSetupAnswer = 1;

  Status(EFIAPI* Applies)(PostErrorStateProtocol* state);
  Status(EFIAPI* Show)(uint8_t* answer);
};

// A BMP file for the boot flow that shows an image.
struct BootFlowImageProtocol {
  static constexpr Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  Status(EFIAPI* ReleaseImage)(BootFlowImageProtocol* self);
  Status(EFIAPI* GetImage)(BootFlowImageProtocol* self, size_t* x, size_t* y, const void** image);
};

struct FastBootLauncherProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status(EFIAPI* Launch)();
};

// Further pictures for the logo screen.
struct OemBadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Advances `*instance`, and fails after the last picture. The caller frees `*image`.
  Status(EFIAPI* GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format, std::byte** image,
                           size_t* size, uint32_t* position, size_t* x, size_t* y);
};

// The driver's: for drivers that keep the start-up waiting, or boot by themselves.
struct StartupKeyProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // kNotReady while no key has asked for anything.
  Status(EFIAPI* PollStartupKeys)(Boolean* setup_requested, uint32_t* boot_flow_request);
  void(EFIAPI* CancelSetupTimer)();
  void(EFIAPI* SecureDrivesBeforeBoot)();
};

}  // namespace velk::efi
