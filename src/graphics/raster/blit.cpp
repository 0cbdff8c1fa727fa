/*
 * Copies or blends part of a bitmap onto a target, in the row pieces the target hands out. A plain
 * move pairs rows of the bitmap with rows of the target and copies, blends by known cover or
 * blends everything. Under a transform, the inverse placement turns each target pixel into a
 * bitmap column and row, each computed by its own SourceAxis, and the samples are gathered in a
 * buffer before they are blended as a row.
 */
#include "graphics/raster/blit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace velk::graphics {
namespace {

// One coordinate in the bitmap, as a function of the target's pixel. Fixed point keeps floating point out of the loop,
// and gives a pixel the same source wherever its row happens to start.
class SourceAxis {
 public:
  SourceAxis(float per_x, float per_y, float offset)
      : per_x_{ToFixed(per_x, kLargestStep)},
        per_y_{ToFixed(per_y, kLargestStep)},
        at_origin_{ToFixed(offset, kLargestOffset) + (per_x_ + per_y_) / 2} {}

  // The half step added to the origin samples pixels at their centres. With half a column per
  // pixel and no offset, x = 3 gives 0.25 + 1.5 = 1.75, so column 1. The shift rounds down, so
  // -0.25 becomes -1 and stays off column 0.
  int64_t At(int x, int y) const { return (at_origin_ + per_x_ * x + per_y_ * y) >> kFractionBits; }

 private:
  static constexpr int kFractionBits = 24;
  // With coordinates up to `kCoordinateLimit`, these keep every sum inside 64 bits.
  static constexpr float kLargestStep = 0x1p12F;
  static constexpr float kLargestOffset = 0x1p36F;

  static int64_t ToFixed(float value, float limit) {
    // Limits first, since converting a float that the integer cannot hold is undefined. NaN fails
    // the comparison and becomes -limit.
    return static_cast<int64_t>((value > -limit ? std::min(value, limit) : -limit) * (1 << kFractionBits));
  }

  int64_t per_x_;
  int64_t per_y_;
  int64_t at_origin_;
};

Pixel Filter(Pixel pixel, const ColourMatrix& matrix) {
  const auto alpha = static_cast<float>(AlphaOf(pixel));
  // Undoes the premultiplication, as the matrix works on straight colours: 64 at alpha 128 becomes
  // half of kOpaque. The guard keeps a zero alpha from dividing.
  const auto straight = [alpha](uint8_t channel) {
    return alpha > 0 ? static_cast<float>(channel) * kOpaque / alpha : 0;
  };
  const std::array inputs{straight(RedOf(pixel)), straight(GreenOf(pixel)), straight(BlueOf(pixel)), alpha, 1.0F};
  const auto output = [&](size_t row) {
    float sum = 0;
    for (size_t i = 0; i < inputs.size(); ++i) sum += matrix[row * inputs.size() + i] * inputs[i];
    return static_cast<uint8_t>(std::clamp<int>(Round(sum), 0, kOpaque));
  };
  return Premultiply(Argb(output(3), output(0), output(1), output(2)));
}

// Finds the bitmap's pixel under the centre of each pixel of the target.
class Sampler {
 public:
  Sampler(const Bitmap& bitmap, const IntRect& source, const Transform& inverse, const ColourMatrix* matrix)
      : pixels_{bitmap.pixels()},
        width_{bitmap.width()},
        source_{source.left, source.top, source.right, source.bottom},
        column_{inverse.xx, inverse.xy, inverse.dx},
        row_{inverse.yx, inverse.yy, inverse.dy},
        matrix_{matrix} {}

  Pixel At(int x, int y) const {
    const int64_t column = column_.At(x, y);
    const int64_t row = row_.At(x, y);
    // Tested in 64 bits before the index is formed. The matrix is skipped here, so its constant
    // column cannot tint the surroundings.
    if (!source_.Contains(column, row)) return kTransparent;
    const Pixel pixel = pixels_[static_cast<size_t>(row * width_ + column)];
    return matrix_ != nullptr ? Filter(pixel, *matrix_) : pixel;
  }

 private:
  std::span<const Pixel> pixels_;
  int64_t width_;
  BasicRect<int64_t> source_;
  SourceAxis column_;
  SourceAxis row_;
  const ColourMatrix* matrix_;
};

}  // namespace

void BlitMoved(const Target& target, const Bitmap& bitmap, const IntRect& source, int dx, int dy, uint8_t alpha) {
  const bool covers = bitmap.opaque() && alpha == kOpaque;
  const std::span<const RowCover> cover = bitmap.cover();
  target.ForEachRow(source.Moved(dx, dy), [&](int x, int y, PixelRow row) {
    const auto whole_row = [&] { return bitmap.Row(y - dy).subspan(static_cast<size_t>(x - dx)); };
    if (covers) {
      CopyRow(row, whole_row());
      return true;
    }
    if (cover.empty()) {
      BlendRow(row, whole_row(), alpha);
      return false;
    }
    const RowCover& source_row = cover[static_cast<size_t>(y - dy)];
    BlendRow(row, bitmap.CoveredPixels(y - dy), source_row, x - dx, alpha);
    // Tells the target whether the row is now wholly opaque. With dx = 10, x = 14 and 20 pixels,
    // columns 4 up to 24 must lie in the opaque range.
    return alpha == kOpaque && source_row.opaque_begin <= x - dx &&
           x - dx + static_cast<int>(row.size()) <= source_row.opaque_end;
  });
}

void BlitTransformed(const Target& target, const Bitmap& bitmap, const IntRect& source, const Transform& placement,
                     const Paint& paint) {
  const std::optional<Transform> inverse = placement.Inverse();
  if (!inverse) return;
  const Sampler sampler{bitmap, source, *inverse, paint.colour_matrix};
  std::vector<Pixel> samples;
  // The box around a rotated source also holds pixels outside it, which sample as transparent.
  target.ForEachRow(RoundOut(placement.MapBounds(ToRect(source))), [&](int x, int y, PixelRow row) {
    samples.resize(row.size());
    for (Pixel& sample : samples) sample = sampler.At(x++, y);
    BlendRow(row, samples, AlphaOf(paint.colour));
  });
}

}  // namespace velk::graphics
