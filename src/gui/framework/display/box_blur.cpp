#include "gui/framework/display/box_blur.h"

#include <algorithm>

namespace velk::gui {
namespace {

using graphics::Bitmap;
using graphics::Pixel;

constexpr int kRadius = 10;
constexpr int kWindowSize = 2 * kRadius + 1;

struct WindowSums {
  int red = 0;
  int green = 0;
  int blue = 0;

  void Add(Pixel pixel, int weight) {
    red += weight * graphics::RedOf(pixel);
    green += weight * graphics::GreenOf(pixel);
    blue += weight * graphics::BlueOf(pixel);
  }

  Pixel Mean() const {
    const auto mean = [](int sum) { return static_cast<uint8_t>(sum / kWindowSize); };
    return graphics::Argb(graphics::kOpaque, mean(red), mean(green), mean(blue));
  }
};

// Writes each blurred row as a column, so that doing it twice blurs both ways and turns the picture back.
void BlurRowsIntoColumns(const Bitmap& source, Bitmap& transposed) {
  for (int y = 0; y < source.height(); ++y) {
    const auto at = [&](int x) { return source.At(std::clamp(x, 0, source.width() - 1), y); };
    WindowSums sums;
    for (int x = -kRadius; x <= kRadius; ++x) sums.Add(at(x), 1);
    for (int x = 0; x < source.width(); ++x) {
      transposed.Row(x)[static_cast<size_t>(y)] = sums.Mean();
      sums.Add(at(x + kRadius + 1), 1);
      sums.Add(at(x - kRadius), -1);
    }
  }
}

}  // namespace

void BoxBlurBitmap(Bitmap& bitmap) {
  auto transposed = Bitmap::Create(bitmap.height(), bitmap.width());
  if (!transposed) return;
  BlurRowsIntoColumns(bitmap, *transposed);
  BlurRowsIntoColumns(*transposed, bitmap);
}

}  // namespace velk::gui
