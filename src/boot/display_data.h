// What the start-up screens know about the display: which devices draw it and how the logo screen is to look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/geometry.h"
#include "uefi/acpi.h"
#include "uefi/board/console_control.h"
#include "uefi/board/post_screen.h"
#include "uefi/graphics_output.h"

namespace velk::boot {

struct Resolution {
  uint32_t width = 0;
  uint32_t height = 0;

  bool operator==(const Resolution&) const = default;
};

struct ScreenRect {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;

  bool operator==(const ScreenRect&) const = default;
};

// The bar that other drivers can show on the logo screen.
struct ProgressBarRecord {
  ScreenRect bounds;
  size_t step_width = 0;
  size_t progress = 0;
  bool drawing_allowed = false;
  bool started = false;
};

// The part of each picture that is drawn while `KeepImageBuffers` is set.
struct ImageRegion {
  uint16_t x;
  uint16_t y;
  uint16_t width;
  uint16_t height;
};

// The part of the screen that the logo screen's pictures cover, as a `LogoImageDrawing` follows it.
struct LogoAreaRecord {
  enum class Tracking : uint8_t { kOff, kAwaitingFirstImage, kGrowing };
  Tracking tracking = Tracking::kOff;
  graphics::BasicRect<size_t> edges;
};

// Shared with the outside provider of the start-up screen, which alone writes it.
struct ImageOptions {
  uint8_t reserved[3];
  uint8_t keep_image_buffers;
  ImageRegion region;
};
static_assert(offsetof(ImageOptions, keep_image_buffers) == 3 && sizeof(ImageOptions) == 12);

// The provider of the start-up screen is handed the addresses of `graphics_output`, `logo_shown` and `image_options`,
// and may write through any of them.
struct DisplayState {
  // The graphics output in use, or null.
  efi::GraphicsOutputProtocol* graphics_output = nullptr;
  // Null until the console has been started.
  efi::ConsoleControlProtocol* console_control = nullptr;
  // The display byte of the setup variable: anything but 0 means that the logo screen is up. Screen saves and rectangle
  // fills act only while it is.
  uint8_t logo_shown = 0;
  // True, as at first: the mode stays and the logo is fitted into the screen. False: the mode may change to suit a
  // picture.
  bool native_logo_mode = true;
  ImageOptions image_options{};
  // `LogoScreenWidth` and `LogoScreenHeight`: the resolution when `DrawImageBuffer` last drew, 0 x 0 before. A boot
  // returns the screen to it.
  Resolution logo_screen_resolution;
  ProgressBarRecord progress_bar;
  // The boot graphics table of the logo, which owns the image that it points to, and its key among the ACPI tables.
  // Raw, because the provider of the start-up screen may replace them.
  efi::BootGraphicsTable* boot_graphics_table = nullptr;
  size_t boot_graphics_table_key = 0;
  // The board's provider of the start-up screen, once found, and what it was handed that must outlive the hand-over.
  efi::PostScreenProtocol* post_screen = nullptr;
  efi::HiiHandle shared_hii_handle = nullptr;
  std::vector<efi::PostScreenLanguage> shared_languages;
  LogoAreaRecord logo_area;
};

}  // namespace velk::boot
