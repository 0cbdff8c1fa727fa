#include "graphics/raster/freetype.h"

namespace velk::graphics {
namespace {

IntRect PixelBounds(const FT_Outline& outline) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const auto floor = [](FT_Pos value) { return static_cast<int>(value >> kSubpixelBits); };
  const auto ceiling = [&](FT_Pos value) { return floor(value + kSubpixels - 1); };
  return {floor(box.xMin), floor(box.yMin), ceiling(box.xMax), ceiling(box.yMax)};
}

FT_Bitmap Describe(Mask& mask) {
  FT_Bitmap bitmap{};
  bitmap.width = static_cast<unsigned>(mask.bounds().width());
  bitmap.rows = static_cast<unsigned>(mask.bounds().height());
  // Negative, so that the row of the lowest y comes first.
  bitmap.pitch = -mask.bounds().width();
  bitmap.buffer = mask.values().data();
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  return bitmap;
}

}  // namespace

FT_Library FreeType() {
  // Made at the first use and kept, as the typefaces that it reads outlast the runs of setup.
  static FT_Library library = nullptr;
  if (library == nullptr && FT_Init_FreeType(&library) != FT_Err_Ok) library = nullptr;
  return library;
}

Mask RasteriseOutline(FT_Outline& outline, const IntRect& limit) {
  Mask mask{PixelBounds(outline).Intersection(limit)};
  if (mask.bounds().IsEmpty()) return {};
  FT_Outline_Translate(&outline, -FT_Pos{mask.bounds().left} * kSubpixels, -FT_Pos{mask.bounds().top} * kSubpixels);
  const FT_Bitmap bitmap = Describe(mask);
  if (FT_Outline_Get_Bitmap(FreeType(), &outline, &bitmap) != FT_Err_Ok) return {};
  return mask;
}

}  // namespace velk::graphics
