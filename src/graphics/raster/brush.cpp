/*
 * Fills areas and masks with a paint's single colour or radial gradient. Each way of filling walks
 * the target's rows and hands them to one of two Cover methods, for a uniform coverage or one per
 * pixel. The target says whether a row is still clear, which lets Cover write without blending,
 * and Cover answers with what it made of the row. The brush keeps references to the target and the
 * paint, so both must outlive it.
 */
#include "graphics/raster/brush.h"

#include <algorithm>
#include <cmath>

namespace velk::graphics {

Brush::Brush(const Target& target, const Paint& paint, const std::optional<Transform>& transform)
    : target_{target}, paint_{paint}, pixel_{Premultiply(paint.colour)} {
  // A transform that cannot be inverted leaves the gradient in the target's own coordinates.
  if (paint.gradient && transform) to_gradient_ = transform->Inverse().value_or(Transform{});
}

void Brush::Fill(const IntRect& area) const {
  target_.ForEachRowTellingClear(
      area, true, [&](int x, int y, PixelRow row, bool clear) { return Cover(x, y, row, kOpaque, clear); });
}

void Brush::Fill(const Mask& mask, int dx, int dy) const {
  target_.ForEachRowTellingClear(mask.bounds().Moved(dx, dy), false, [&](int x, int y, PixelRow row, bool clear) {
    return Cover(x, y, row, mask.From(x - dx, y - dy), clear);
  });
}

void Brush::Fill(const Mask& mask, int dx, int dy, const Stretch& stretch) const {
  if (mask.bounds().IsEmpty()) return;
  // Maps a target row to a mask row, holding at the stretched one. With dy = 0, row = 5 and
  // extra_rows = 10, y = 3 gives 3, y = 5 to 15 all give 5, and y = 20 gives 10.
  const auto mask_row = [&](int y) { return y - dy - std::clamp(y - dy - stretch.row, 0, stretch.extra_rows); };
  const IntRect bounds = mask.bounds().Moved(dx, dy);
  const int bottom = bounds.bottom + stretch.extra_rows;
  // The clamp keeps the seam within the mask, so neither outer part reads beyond it.
  const int middle_left = std::clamp(stretch.column + dx, bounds.left, bounds.right);
  const int middle_right = middle_left + stretch.extra_columns;

  target_.ForEachRowTellingClear(
      {bounds.left, bounds.top, middle_left, bottom}, true,
      [&](int x, int y, PixelRow row, bool clear) { return Cover(x, y, row, mask.From(x - dx, mask_row(y)), clear); });
  // The repeated column has one coverage for the whole row piece, so a solid paint needs no work
  // per pixel here.
  target_.ForEachRowTellingClear({middle_left, bounds.top, middle_right, bottom}, true,
                                 [&](int x, int y, PixelRow row, bool clear) {
                                   return Cover(x, y, row, mask.At(stretch.column, mask_row(y)), clear);
                                 });
  // Begins again at the stretched column: with dx = 0, column = 8 and extra_columns = 20, the
  // middle ends before x = 28, and x = 28 reads column 8.
  target_.ForEachRowTellingClear({middle_right, bounds.top, bounds.right + stretch.extra_columns, bottom}, true,
                                 [&](int x, int y, PixelRow row, bool clear) {
                                   return Cover(x, y, row, mask.From(x - dx - stretch.extra_columns, mask_row(y)),
                                                clear);
                                 });
}

void Brush::Fill(std::span<const PlacedMask> masks) const {
  IntRect area;
  for (const PlacedMask& placed : masks) area = area.Joined(placed.bounds);
  area = area.Intersection(target_.bounds());
  for (int y = area.top; y < area.bottom; ++y) FillRowOfMasks(masks, y);
}

// Each mask's part of the row is filled in turn, as if the masks were filled one after another: a pixel that an
// earlier one may have drawn is blended over.
void Brush::FillRowOfMasks(std::span<const PlacedMask> masks, int y) const {
  // Spans all masks that meet this row, including gaps between them.
  Columns reach;
  for (const PlacedMask& placed : masks) {
    if (placed.bounds.top <= y && y < placed.bounds.bottom)
      reach = reach.Joined({placed.bounds.left, placed.bounds.right});
  }
  if (reach.empty()) return;
  target_.ForEachRowTellingClear({reach.begin, y, reach.end, y + 1}, false, [&](int x, int, PixelRow row, bool clear) {
    const int row_end = x + static_cast<int>(row.size());
    // The right end of what may have been drawn so far. After a part from 0 to 10, one that begins
    // at 8 must blend, while one that begins at 10 can still count as clear.
    int drawn_end = x;
    for (const PlacedMask& placed : masks) {
      const IntRect& bounds = placed.bounds;
      const Columns part{std::max(bounds.left, x), std::min(bounds.right, row_end)};
      if (y < bounds.top || y >= bounds.bottom || part.empty()) continue;
      // Goes from the placed bounds back to the mask's own coordinates, which need not start at 0.
      const CoverageRow coverage = placed.mask->From(part.begin - bounds.left + placed.mask->bounds().left,
                                                     y - bounds.top + placed.mask->bounds().top);
      Cover(part.begin, y, row.subspan(static_cast<size_t>(part.begin - x), static_cast<size_t>(part.end - part.begin)),
            coverage, clear && part.begin >= drawn_end);
      drawn_end = std::max(drawn_end, part.end);
    }
    return false;
  });
}

DrawnRow Brush::Cover(int x, int y, PixelRow row, uint8_t coverage, bool clear) const {
  if (!paint_.gradient) {
    const Pixel pixel = Fade(pixel_, coverage);
    // The target writes an opaque pixel itself, if it must.
    if (AlphaOf(pixel) == kOpaque) return {.opaque = true, .solid = pixel, .unwritten = true};
    // Over clear pixels the blend is the faded colour itself.
    clear ? SetRow(row, pixel) : FillRow(row, pixel);
    return {};
  }
  // The gradient is blended pixel by pixel, which reads the row, so clear pixels need a defined
  // value first.
  if (clear) SetRow(row, kTransparent);
  for (Pixel& pixel : row) FillRow({&pixel, 1}, Fade(GradientAt(x++, y), coverage));
  return {};
}

DrawnRow Brush::Cover(int x, int y, PixelRow row, CoverageRow coverage, bool clear) const {
  if (!paint_.gradient) {
    // Where every pixel is wholly covered, each is the paint's own.
    return FillRow(row, pixel_, coverage, clear) ? DrawnRow{.opaque = true, .solid = pixel_} : DrawnRow{};
  }
  if (clear) SetRow(row, kTransparent);
  // Passes false because the row has been set above; the single coverage selects the other
  // overload.
  for (size_t i = 0; i < row.size(); ++i) Cover(x++, y, row.subspan(i, 1), coverage[i], false);
  return {};
}

Pixel Brush::GradientAt(int x, int y) const {
  const RadialGradient& gradient = *paint_.gradient;
  const Point point = to_gradient_.Map({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
  const float dx = point.x - gradient.centre.x;
  const float dy = point.y - gradient.centre.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Beyond the radius the outer colour goes on. A radius of 0 also ends up there, without a
  // division. At a quarter of the radius the share is a quarter of kOpaque.
  const auto share =
      static_cast<uint8_t>(distance < gradient.radius ? Round(distance / gradient.radius * kOpaque) : kOpaque);
  // The two shares add up to kOpaque, so the sum stays within each channel. Mixing is done on
  // straight colours, and the paint's alpha fades the premultiplied result.
  const Colour colour = Fade(gradient.inner, kOpaque - share) + Fade(gradient.outer, share);
  return Fade(Premultiply(colour), AlphaOf(paint_.colour));
}

}  // namespace velk::graphics
