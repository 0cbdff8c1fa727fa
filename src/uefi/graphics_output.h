// The frame buffer and the description of the display attached to it.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct BltPixel {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;

  friend constexpr bool operator==(const BltPixel&, const BltPixel&) = default;
};
static_assert(sizeof(BltPixel) == 4);

enum class BltOperation : uint32_t { kVideoFill, kVideoToBuffer, kBufferToVideo, kVideoToVideo };
enum class PixelFormat : uint32_t { kRedGreenBlue, kBlueGreenRed, kBitMask, kBltOnly };

struct GraphicsModeInformation {
  uint32_t version;
  uint32_t horizontal_resolution;
  uint32_t vertical_resolution;
  PixelFormat pixel_format;
  std::array<uint32_t, 4> pixel_masks;
  uint32_t pixels_per_scan_line;
};
static_assert(sizeof(GraphicsModeInformation) == 36);

struct GraphicsOutputMode {
  uint32_t max_mode;
  uint32_t mode;
  GraphicsModeInformation* info;
  size_t size_of_info;
  PhysicalAddress frame_buffer_base;
  size_t frame_buffer_size;
};

struct GraphicsOutputProtocol {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  // The caller frees `*info`.
  Status(EFIAPI* QueryMode)(GraphicsOutputProtocol* self, uint32_t mode, size_t* size, GraphicsModeInformation** info);
  Status(EFIAPI* SetMode)(GraphicsOutputProtocol* self, uint32_t mode);
  // `delta` is the bytes in a row of `buffer`; 0 stands for `width` pixels.
  Status(EFIAPI* Blt)(GraphicsOutputProtocol* self, BltPixel* buffer, BltOperation operation, size_t source_x,
                      size_t source_y, size_t destination_x, size_t destination_y, size_t width, size_t height,
                      size_t delta);
  GraphicsOutputMode* mode;
};

struct EdidActiveProtocol {
  static constexpr Guid kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t size_of_edid;
  const uint8_t* edid;
};

}  // namespace velk::efi
