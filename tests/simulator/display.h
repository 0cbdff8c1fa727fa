// The graphics output, as a frame buffer.
#pragma once

#include <span>
#include <vector>

#include "simulator/device.h"
#include "uefi/graphics_output.h"

namespace velk::sim {

class Display : public Device<Display> {
 public:
  struct Resolution {
    uint32_t width;
    uint32_t height;
  };

  // Offers 640 x 480, 800 x 600 and 1024 x 768, and starts in the last.
  Display();

  void SetModes(std::vector<Resolution> modes, uint32_t current = 0);

  uint32_t width() const { return info_.horizontal_resolution; }
  uint32_t height() const { return info_.vertical_resolution; }
  // Top row first.
  std::span<const efi::BltPixel> pixels() const { return pixels_; }
  // As 0xRRGGBB.
  uint32_t ColorAt(size_t x, size_t y) const;

  efi::Handle handle() const { return handle_; }
  efi::GraphicsOutputProtocol& protocol() { return protocol_; }

  struct Copy {
    size_t x;
    size_t y;
    size_t columns;
    size_t rows;

    bool operator==(const Copy&) const = default;
  };

  // By all Blt calls so far.
  size_t pixels_written = 0;
  // Those from a buffer to the screen, in their order.
  std::vector<Copy> copies;
  FailurePlan query_mode_failure;
  FailurePlan set_mode_failure;

 private:
  Status QueryMode(uint32_t mode, size_t* size, efi::GraphicsModeInformation** info);
  Status SetMode(uint32_t mode);
  Status Blt(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x, size_t source_y, size_t destination_x,
             size_t destination_y, size_t columns, size_t rows, size_t delta);

  efi::GraphicsOutputProtocol protocol_;
  efi::GraphicsOutputMode mode_{};
  efi::GraphicsModeInformation info_{};
  efi::Handle handle_;
  std::vector<Resolution> modes_;
  std::vector<efi::BltPixel> pixels_;
};

}  // namespace velk::sim
