/*
 * Render turns a view's look into either a bare colour or image reference, or an offscreen surface
 * on which background, image and the controller's painting are laid in that order. Draw, IsOpaque
 * and OpaqueParts read the result through GetBitmap, whichever form it took. Both halves share
 * area_, in the view's coordinates: it is where the content is drawn, and it decides at the next
 * Render whether the surface can be used again.
 */
#include "gui/framework/views/view_content.h"

#include "gui/framework/views/view_controller.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

bool HasBackground(const ViewLook& look) { return graphics::AlphaOf(look.background) != 0; }

// Any one of these makes Render back the full bounds with a surface, even if the view has no
// background, image or painting.
bool NeedsWholeBitmap(const ViewLook& look) {
  return look.scale != 1 || look.Filter() || look.opaque || look.keep_content || look.lends_pixels;
}

// The background and the image are one layer that can be drawn as it is.
bool IsPlain(const ViewLook& look, const IntRect& bounds) {
  // A 20x20 image in a 30x20 view fails here and goes through a surface, and so does an image with
  // see-through pixels over a background.
  const graphics::Bitmap* image = look.ShownImage();
  return !image || (image->bounds() == bounds && (image->opaque() || !HasBackground(look)));
}

}  // namespace

void ViewContent::Render(const ViewLook& look, const IntRect& bounds, CViewController* controller) {
  const IntRect painted = controller ? controller->GetPaintArea().Intersection(bounds) : IntRect{};
  const bool fills_view = HasBackground(look) || look.ShownImage() || NeedsWholeBitmap(look);
  // When nothing fills the view, only the painted part is backed: a 200x100 view whose controller
  // paints a 50x20 corner gets a 50x20 surface.
  const IntRect area = fills_view ? bounds : painted;
  if (painted.IsEmpty() && IsPlain(look, bounds) && !NeedsWholeBitmap(look)) return ShowDirectly(look, area);
  // Worked out before PrepareSurface, which sets surface_ and area_. Afterwards a fresh surface
  // would pass for a kept one and get its background twice.
  const bool keeps_pixels = surface_ && area == area_ && look.keep_content;
  if (!PrepareSurface(look, area)) return;
  PaintLayers(look, bounds, painted.IsEmpty() ? nullptr : controller, keeps_pixels);
  // Pixels that are lent out may change at any time.
  if (look.lends_pixels) surface_->bitmap().ForgetCover();
}

void ViewContent::ShowDirectly(const ViewLook& look, const IntRect& area) {
  *this = {};
  area_ = area;
  if (look.ShownImage()) {
    image_ = look.image;
  } else {
    colour_ = look.background;
  }
}

// A surface that starts over is cleared to the background at once, which is then not laid over it a second time.
bool ViewContent::PrepareSurface(const ViewLook& look, const IntRect& area) {
  const bool fresh = !surface_ || area != area_;
  if (fresh) {
    *this = {};
    surface_ = CreateOffscreenSurface(area.width(), area.height());
    if (!surface_) return false;
    // Set only once the surface exists. If that fails, the content stays as the reset above left
    // it.
    area_ = area;
  }
  if (fresh || !look.keep_content)
    surface_->bitmap().Erase(HasBackground(look) ? look.background : graphics::kTransparent);
  const graphics::Bitmap* image = look.ShownImage();
  // An opaque image covers the surface only at scale 1; at 0.5 the same drawing would reach a
  // quarter of it.
  const bool opaque_image = image && image->opaque() && look.scale == 1;
  surface_->bitmap().SetOpaque(look.opaque || opaque_image || graphics::AlphaOf(look.background) == graphics::kOpaque);
  return true;
}

void ViewContent::PaintLayers(const ViewLook& look, const IntRect& bounds, CViewController* painter,
                              bool over_kept_pixels) {
  graphics::Canvas canvas{surface_->bitmap()};
  // The surface begins at the corner of area_, while painting uses the view's coordinates. With
  // area_ starting at (30, 10), the point (35, 12) lands on pixel (5, 2).
  canvas.Translate(-area_.left, -area_.top);
  if (look.scale != 1) canvas.Scale(look.scale, look.scale);
  if (over_kept_pixels && HasBackground(look)) canvas.Fill(look.background);
  if (const graphics::Bitmap* image = look.ShownImage()) canvas.DrawBitmap(*image, image->bounds(), ToRect(bounds));
  if (painter) painter->Paint(canvas);
}

void ViewContent::Draw(graphics::Canvas& canvas, int x, int y, uint8_t alpha,
                       const graphics::ColourMatrix* filter) const {
  const graphics::Rect place = ToRect(area_.Moved(x, y));
  if (const graphics::Bitmap* bitmap = GetBitmap()) {
    canvas.DrawBitmap(*bitmap, bitmap->bounds(), place,
                      {.colour = graphics::WithAlpha(graphics::kBlack, alpha), .colour_matrix = filter});
  } else {
    // A look with a filter gets a surface from Render, so the filter plays no part here. The two
    // alphas multiply: half of half gives about a quarter.
    canvas.DrawRect(place, {.colour = graphics::WithAlpha(colour_, MultiplyAlphas(alpha, graphics::AlphaOf(colour_)))});
  }
}

bool ViewContent::IsOpaque() const {
  const graphics::Bitmap* bitmap = GetBitmap();
  return bitmap ? bitmap->opaque() : graphics::AlphaOf(colour_) == graphics::kOpaque;
}

std::array<IntRect, 2> ViewContent::OpaqueParts() const {
  const graphics::Bitmap* bitmap = GetBitmap();
  if (!bitmap) return {IsOpaque() ? area_ : IntRect{}, IntRect{}};
  std::array<IntRect, 2> parts = bitmap->OpaqueParts();
  for (IntRect& part : parts) part = part.IsEmpty() ? IntRect{} : part.Moved(area_.left, area_.top);
  return parts;
}

std::span<graphics::Pixel> ViewContent::pixels() {
  // An image is only referenced by the content, so its pixels are not handed out for writing.
  return surface_ ? surface_->bitmap().pixels() : std::span<graphics::Pixel>{};
}

const graphics::Bitmap* ViewContent::GetBitmap() const {
  if (surface_) return &surface_->bitmap();
  return image_ ? &image_->bitmap() : nullptr;
}

}  // namespace velk::gui
