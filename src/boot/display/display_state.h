// What the start-up screens know about the display: which devices draw it and how the logo screen is to look.
#pragma once

#include <cstddef>
#include <cstdint>

#include "boot/display_data.h"
#include "uefi/types.h"

namespace velk::boot {

// The start-up's display state, of which the functions below are views.
DisplayState& Display();

inline efi::GraphicsOutputProtocol* GraphicsOutput() { return Display().graphics_output; }

// The first handle with both a graphics output and a device path, or null.
efi::Handle FindDisplayDevice();

// Looks the graphics output up anew and returns it. There is none without a display device.
efi::GraphicsOutputProtocol* LocateGraphicsOutput();

inline efi::ConsoleControlProtocol* ConsoleControl() { return Display().console_control; }
inline bool LogoShown() { return Display().logo_shown != 0; }
inline bool NativeLogoMode() { return Display().native_logo_mode; }
inline bool KeepImageBuffers() { return Display().image_options.keep_image_buffers != 0; }
inline const ImageRegion& GetImageRegion() { return Display().image_options.region; }

// What the provider of the start-up screen is handed. It may write through any of them.
struct SharedDisplayData {
  efi::GraphicsOutputProtocol** graphics_output;
  uint8_t* logo_shown;
  ImageOptions* image_options;
};
SharedDisplayData ShareDisplayData();

}  // namespace velk::boot
