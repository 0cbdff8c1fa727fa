// What the start-up screens know about the display: which devices draw it and how the logo screen is to look.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/board/console_control.h"
#include "uefi/graphics_output.h"
#include "uefi/types.h"

namespace velk::boot {

// The graphics output in use, or null.
efi::GraphicsOutputProtocol* GraphicsOutput();
void SetGraphicsOutput(efi::GraphicsOutputProtocol* output);

// The first handle with both a graphics output and a device path, or null.
efi::Handle FindDisplayDevice();

// Looks the graphics output up anew and returns it. There is none without a display device.
efi::GraphicsOutputProtocol* LocateGraphicsOutput();

// Null until the console has been started.
efi::ConsoleControlProtocol* ConsoleControl();
void SetConsoleControl(efi::ConsoleControlProtocol* control);

// The logo screen is up. Screen saves and rectangle fills act only while it is.
bool LogoShown();
// Takes the display byte of the setup variable; anything but 0 means shown.
void SetLogoShown(uint8_t display_byte);

// True, as at first: the mode stays and the logo is fitted into the screen. False: the mode may change to suit a
// picture.
bool NativeLogoMode();
void SetNativeLogoMode(bool native);

// The part of each picture that is drawn while `KeepImageBuffers` is set.
struct ImageRegion {
  uint16_t x;
  uint16_t y;
  uint16_t width;
  uint16_t height;
};

// Shared with the outside provider of the start-up screen, which alone writes it.
struct ImageOptions {
  uint8_t reserved[3];
  uint8_t keep_image_buffers;
  ImageRegion region;
};
static_assert(offsetof(ImageOptions, keep_image_buffers) == 3 && sizeof(ImageOptions) == 12);

bool KeepImageBuffers();
const ImageRegion& GetImageRegion();

// What the provider of the start-up screen is handed. It may write through any of them.
struct SharedDisplayData {
  efi::GraphicsOutputProtocol** graphics_output;
  uint8_t* logo_shown;
  ImageOptions* image_options;
};
SharedDisplayData ShareDisplayData();

}  // namespace velk::boot
