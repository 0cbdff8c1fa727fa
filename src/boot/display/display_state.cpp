#include "boot/display/display_state.h"

#include "boot/startup.h"
#include "platform/protocols.h"
#include "uefi/device_path.h"

namespace velk::boot {

DisplayState& Display() { return ConnectedStartup().display; }

efi::Handle FindDisplayDevice() {
  for (const efi::Handle handle : HandlesWith(efi::GraphicsOutputProtocol::kGuid)) {
    if (FindProtocol<efi::DevicePathProtocol>(handle) != nullptr) return handle;
  }
  return nullptr;
}

efi::GraphicsOutputProtocol* LocateGraphicsOutput() {
  DisplayState& display = Display();
  display.graphics_output = FindDisplayDevice() != nullptr ? FindProtocol<efi::GraphicsOutputProtocol>() : nullptr;
  return display.graphics_output;
}

SharedDisplayData ShareDisplayData() {
  DisplayState& display = Display();
  return {&display.graphics_output, &display.logo_shown, &display.image_options};
}

}  // namespace velk::boot
