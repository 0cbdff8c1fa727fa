/*
 * Simulates a graphics output that can be drawn to only through Blt and keeps its screen in a
 * vector of pixels. SetModes replaces the list of modes and SetMode picks one, which sizes and
 * clears the screen. Blt then checks and copies rectangles, and keeps the counts and the list of
 * copies that tests can look at.
 */
#include "simulator/display.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "simulator/handles.h"
#include "simulator/memory.h"

namespace velk::sim {
namespace {

using Protocol = efi::GraphicsOutputProtocol;

constexpr Guid kDisplayDevice = "5D2F8C41-7A0B-4C63-9E18-B4A6D3F07C92"_guid;

efi::GraphicsModeInformation InformationOf(Display::Resolution resolution) {
  return {0, resolution.width, resolution.height, efi::PixelFormat::kBltOnly, {}, resolution.width};
}

// The top left pixel of a rectangle, and the pixels from one row to the next.
struct Area {
  efi::BltPixel* origin;
  size_t stride;

  efi::BltPixel* Row(size_t y) const { return origin + y * stride; }
};

void CopyArea(Area to, Area from, size_t columns, size_t rows) {
  // When the target lies later in memory, rows are copied from the last to the first, so that an
  // overlapping move within the screen does not overwrite rows still to be read. Moving three rows
  // down by one copies rows 2, 1, 0. memmove covers the overlap within a row.
  for (size_t step = 0; step < rows; ++step) {
    const size_t y = to.origin > from.origin ? rows - 1 - step : step;
    std::memmove(to.Row(y), from.Row(y), columns * sizeof(efi::BltPixel));
  }
}

}  // namespace

Display::Display()
    : protocol_{kMethod<Protocol, &Display::QueryMode>, kMethod<Protocol, &Display::SetMode>,
                kMethod<Protocol, &Display::Blt>, &mode_},
      handle_(
          Handles::Current().AddDevice(DevicePath{}.Append(efi::NodeKind::kVendorHardware, BytesOf(kDisplayDevice)))) {
  // Selects 1024 x 768, at index 2, before the protocol is installed, so that it is published with
  // a valid mode.
  SetModes({{640, 480}, {800, 600}, {1024, 768}}, 2);
  Handles::Current().Install(protocol_, handle_);
}

void Display::SetModes(std::vector<Resolution> modes, uint32_t current) {
  modes_ = std::move(modes);
  mode_ = {.max_mode = static_cast<uint32_t>(modes_.size()), .info = &info_, .size_of_info = sizeof(info_)};
  Require(Succeeded(SetMode(current)), "no such display mode");
}

uint32_t Display::ColorAt(size_t x, size_t y) const {
  constexpr uint32_t kColorBits = 0xFFFFFF;
  // A pixel is stored as blue, green, red and a reserved byte, so read as a little-endian number
  // it is 0xRRGGBB below the reserved byte, which the mask drops. The index is checked against the
  // whole screen only, so x must be below width().
  return std::bit_cast<uint32_t>(pixels_.at(y * width() + x)) & kColorBits;
}

// The information is a pool copy, which the caller has to free.
Status Display::QueryMode(uint32_t mode, size_t* size, efi::GraphicsModeInformation** info) {
  if (mode >= modes_.size()) return Status::kInvalidParameter;
  if (query_mode_failure.FailsNow()) return Status::kDeviceError;
  *size = sizeof(**info);
  *info =
      static_cast<efi::GraphicsModeInformation*>(Memory::Current().CopyToPool(BytesOf(InformationOf(modes_[mode]))));
  return Status::kSuccess;
}

Status Display::SetMode(uint32_t mode) {
  if (mode >= modes_.size()) return Status::kUnsupported;
  if (set_mode_failure.FailsNow()) return Status::kDeviceError;
  mode_.mode = mode;
  // width() and height() read info_, so it must be set before the resize. The resize keeps old
  // pixels, hence the clearing after it.
  info_ = InformationOf(modes_[mode]);
  pixels_.resize(size_t{width()} * height());
  std::memset(pixels_.data(), 0, std::span{pixels_}.size_bytes());
  return Status::kSuccess;
}

Status Display::Blt(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x, size_t source_y,
                    size_t destination_x, size_t destination_y, size_t columns, size_t rows, size_t delta) {
  const auto area = [&](bool on_screen, size_t x, size_t y) -> Result<Area> {
    // delta counts bytes and the stride pixels of four bytes: 4096 becomes 1024. A delta of 0
    // means that the buffer's rows follow each other without a gap.
    const size_t stride = on_screen ? width() : delta == 0 ? columns : delta / sizeof(efi::BltPixel);
    if (on_screen ? !Fits(x, columns, width()) || !Fits(y, rows, height()) : !buffer) return Status::kInvalidParameter;
    return Area{(on_screen ? pixels_.data() : buffer) + y * stride + x, stride};
  };
  if (columns == 0 || rows == 0) return Status::kInvalidParameter;
  const bool draws = operation != efi::BltOperation::kVideoToBuffer;
  const Area to = TRY(area(draws, destination_x, destination_y));
  if (operation == efi::BltOperation::kVideoFill) {
    for (size_t y = 0; y < rows; ++y) std::fill_n(to.Row(y), columns, *buffer);
  } else {
    // The source is checked before the first pixel is copied, so a bad rectangle changes neither
    // the pixels nor the records below.
    CopyArea(to, TRY(area(operation != efi::BltOperation::kBufferToVideo, source_x, source_y)), columns, rows);
  }
  if (draws) pixels_written += columns * rows;
  if (operation == efi::BltOperation::kBufferToVideo) copies.push_back({destination_x, destination_y, columns, rows});
  return Status::kSuccess;
}

}  // namespace velk::sim
