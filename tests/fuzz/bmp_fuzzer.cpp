// Feeds arbitrary files to the BMP decoder, as a replaced logo would, and scales what it accepts. The input also
// becomes the pixels of a small 24-bit file, which must decode to exactly those pixels.
#include <vector>

#include "boot/display/blt_image.h"
#include "fuzz/fuzzing.h"
#include "graphics/colour.h"
#include "graphics/decoders/bmp.h"

namespace velk {
namespace {

constexpr int kLargestSide = 16;
constexpr uint16_t kBlueGreenRed = 24;

std::optional<std::pair<int, int>> HeaderSize(Bytes file) {
  const auto header = ReadAt<graphics::BmpHeader>(file, 0);
  if (!header) return std::nullopt;
  return std::pair{static_cast<int>(header->width), static_cast<int>(header->height)};
}

// Opaque pixels, from the bottom row up as the file stores them.
std::vector<std::byte> EncodeBmp(fuzz::Input& input, int width, int height, graphics::Bitmap& expected) {
  graphics::BmpHeader header{
      .width = static_cast<uint32_t>(width), .height = static_cast<uint32_t>(height), .bits_per_pixel = kBlueGreenRed};
  header.pixel_offset = sizeof(header);
  std::vector<std::byte> file(sizeof(header) + header.Stride() * static_cast<size_t>(height));
  for (int y = height - 1; y >= 0; --y) {
    const size_t row = header.pixel_offset + header.Stride() * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const auto blue = input.Byte(), green = input.Byte(), red = input.Byte();
      file[row + static_cast<size_t>(x) * 3] = std::byte{blue};
      file[row + static_cast<size_t>(x) * 3 + 1] = std::byte{green};
      file[row + static_cast<size_t>(x) * 3 + 2] = std::byte{red};
      expected.Row(y)[static_cast<size_t>(x)] = graphics::Argb(graphics::kOpaque, red, green, blue);
    }
  }
  header.file_size = static_cast<uint32_t>(file.size());
  std::ranges::copy(BytesOf(header), file.begin());
  return file;
}

void RoundTrip(fuzz::Input input) {
  const int width = input.Byte() % kLargestSide + 1;
  const int height = input.Byte() % kLargestSide + 1;
  graphics::Bitmap expected = *graphics::Bitmap::Create(width, height);
  const std::vector<std::byte> file = EncodeBmp(input, width, height, expected);
  const auto decoded = graphics::DecodeBmp(file);
  fuzz::Require(decoded && fuzz::SamePixels(*decoded, expected));
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  const Bytes file = BytesAt(data, size);
  fuzz::CheckDecodes(file, HeaderSize(file), boot::BmpToBltBuffer);
  const auto image = boot::BmpToBltBuffer(file);
  auto scaled = graphics::Bitmap::Create(7, 5);
  if (image && scaled) boot::ScaleImageBilinear(*image, *scaled);
  RoundTrip(fuzz::Input{file});
  return 0;
}
