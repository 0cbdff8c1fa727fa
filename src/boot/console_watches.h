// The driver's watch for the console's protocols, from its entry on: the start-up screen comes up once all four are
// there.
#pragma once

#include <array>

#include "platform/events.h"
#include "uefi/board/console_control.h"
#include "uefi/console.h"
#include "uefi/graphics_output.h"

namespace velk::boot {

struct ConsoleProtocolRecord {
  Guid protocol;
  bool needs_device_path = false;
  bool arrived = false;
  void* interface = nullptr;
  Event watch;
};

struct ConsoleWatches {
  ConsoleProtocolRecord graphics_output{.protocol = efi::GraphicsOutputProtocol::kGuid, .needs_device_path = true};
  ConsoleProtocolRecord console_control{.protocol = efi::ConsoleControlProtocol::kGuid};
  ConsoleProtocolRecord text_input{.protocol = efi::SimpleTextInputProtocol::kGuid};
  ConsoleProtocolRecord text_output{.protocol = efi::SimpleTextOutputProtocol::kGuid};
  // Follows every graphics device that comes, also once the console is up.
  Event graphics_output_watch;
  bool console_ready = false;

  std::array<ConsoleProtocolRecord*, 4> records() {
    return {&graphics_output, &console_control, &text_input, &text_output};
  }
};

}  // namespace velk::boot
