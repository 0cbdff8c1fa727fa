// What one view shows of its own, kept in the cheapest form that will do: a lone colour or picture goes to the screen
// as it is, and only what a controller paints, or what has several layers, gets a backing bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base/ref_ptr.h"
#include "graphics/raster/canvas.h"
#include "gui/framework/display/offscreen_surface.h"
#include "gui/framework/images/image_cache.h"

namespace velk::gui {

class CViewController;

constexpr uint8_t MultiplyAlphas(uint8_t outer, uint8_t inner) {
  return static_cast<uint8_t>(outer * inner / graphics::kOpaque);
}

// The properties of a view that its content is made from.
struct ViewLook {
  graphics::Colour background = graphics::kTransparent;
  RefPtr<Image> image;
  std::unique_ptr<graphics::ColourMatrix> colour_matrix;
  float scale = 1;
  bool show_image = false;
  bool colour_matrix_on = false;
  bool opaque = false;
  bool keep_content = false;
  bool lends_pixels = false;

  const graphics::Bitmap* ShownImage() const { return show_image && image ? &image->bitmap() : nullptr; }
  const graphics::ColourMatrix* Filter() const { return colour_matrix_on ? colour_matrix.get() : nullptr; }
};

class ViewContent {
 public:
  // `controller` may be null. Without memory for a backing bitmap the content is empty.
  void Render(const ViewLook& look, const graphics::IntRect& bounds, CViewController* controller);
  // With the view's corner at (x, y).
  void Draw(graphics::Canvas& canvas, int x, int y, uint8_t alpha, const graphics::ColourMatrix* filter) const;

  // What the content covers, in the view's coordinates.
  const graphics::IntRect& area() const { return area_; }
  bool IsOpaque() const;
  // Two rectangles, in the view's coordinates, inside which the content hides what lies behind it. Either may be empty.
  std::array<graphics::IntRect, 2> OpaqueParts() const;
  std::span<graphics::Pixel> pixels();

 private:
  void ShowDirectly(const ViewLook& look, const graphics::IntRect& area);
  bool PrepareSurface(const ViewLook& look, const graphics::IntRect& area);
  // Lays the background too when the pixels that the surface has kept are under it.
  void PaintLayers(const ViewLook& look, const graphics::IntRect& bounds, CViewController* painter,
                   bool over_kept_pixels);
  const graphics::Bitmap* GetBitmap() const;

  graphics::IntRect area_;
  // At most one of these three is set.
  graphics::Colour colour_ = graphics::kTransparent;
  RefPtr<Image> image_;
  std::unique_ptr<OffscreenSurface> surface_;
};

}  // namespace velk::gui
