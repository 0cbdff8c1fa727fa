#include "boot/display/display_state.h"

#include "platform/protocols.h"
#include "uefi/device_path.h"

namespace velk::boot {
namespace {

efi::GraphicsOutputProtocol* graphics_output = nullptr;
efi::ConsoleControlProtocol* console_control = nullptr;
uint8_t logo_shown = 0;
bool native_logo_mode = true;
ImageOptions image_options{};

}  // namespace

efi::GraphicsOutputProtocol* GraphicsOutput() { return graphics_output; }
void SetGraphicsOutput(efi::GraphicsOutputProtocol* output) { graphics_output = output; }

efi::Handle FindDisplayDevice() {
  for (const efi::Handle handle : HandlesWith(efi::GraphicsOutputProtocol::kGuid)) {
    if (FindProtocol<efi::DevicePathProtocol>(handle) != nullptr) return handle;
  }
  return nullptr;
}

efi::GraphicsOutputProtocol* LocateGraphicsOutput() {
  graphics_output = FindDisplayDevice() != nullptr ? FindProtocol<efi::GraphicsOutputProtocol>() : nullptr;
  return graphics_output;
}

efi::ConsoleControlProtocol* ConsoleControl() { return console_control; }
void SetConsoleControl(efi::ConsoleControlProtocol* control) { console_control = control; }

bool LogoShown() { return logo_shown != 0; }
void SetLogoShown(uint8_t display_byte) { logo_shown = display_byte; }

bool NativeLogoMode() { return native_logo_mode; }
void SetNativeLogoMode(bool native) { native_logo_mode = native; }

bool KeepImageBuffers() { return image_options.keep_image_buffers != 0; }
const ImageRegion& GetImageRegion() { return image_options.region; }

SharedDisplayData ShareDisplayData() { return {&graphics_output, &logo_shown, &image_options}; }

}  // namespace velk::boot
