/*
 * Turns drawing calls into fills and blits on a target. The state is the target, which holds the
 * clip and whole-pixel translations, and an optional transform on top. While there is no
 * transform, plain rectangles, frames, bitmaps and glyphs can take short cuts through whole rows
 * or cached masks. Other shapes become outlines in the target's coordinates, then coverage, which
 * a Brush fills with the paint.
 */
#include "graphics/raster/canvas.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/raster/blit.h"
#include "graphics/raster/blur.h"
#include "graphics/raster/brush.h"
#include "graphics/raster/frame_cache.h"
#include "graphics/raster/shapes.h"

namespace velk::graphics {
namespace {

// True if every pixel is wholly inside the shape or wholly outside, and those inside form a rectangle.
bool IsSolidBlock(const Rect& rect, float radius, const Paint& paint) {
  // An antialiased rectangle must have its edges on whole pixels: a left edge at 10.5 would leave
  // a partly covered column.
  return paint.style == PaintStyle::kFill && radius <= 0 && BlurReach(paint.blur) == 0 &&
         (!paint.anti_alias || ToRect(Round(rect)) == rect);
}

// Read from right to left: move the corner of `from` to zero, scale, move to the corner of `to`.
// `from` must not be empty, as its size is a divisor.
Transform Stretching(const Rect& from, const Rect& to) {
  return Transform::Translation(to.left, to.top) *
         Transform::Scaling(to.width() / from.width(), to.height() / from.height()) *
         Transform::Translation(-from.left, -from.top);
}

float AdvanceOf(char32_t character, const Paint& paint) {
  return static_cast<float>(paint.Measure(character).advance >> kAdvanceFractionBits);
}

// How far left of its origin a text of this width begins.
float AlignmentShift(TextAlign align, float width) {
  if (align == TextAlign::kLeft) return 0;
  return align == TextAlign::kCentre ? width / 2 : width;
}

}  // namespace

// Overwrites the canvas's state with the saved one, so nested states must end in the reverse order
// of their creation.
Canvas::SavedState::~SavedState() {
  canvas_.target_ = std::move(target_);
  canvas_.transform_ = transform_;
}

void Canvas::Translate(int dx, int dy) {
  // A move kept in the target leaves the transform empty and the short cuts open. After Scale(2,
  // 2), though, a move by 5 means 10 pixels and has to go through the transform.
  if (!transform_) return target_.Translate(dx, dy);
  Concatenate(Transform::Translation(static_cast<float>(dx), static_cast<float>(dy)));
}

void Canvas::Scale(float x, float y) { Concatenate(Transform::Scaling(x, y)); }

void Canvas::Rotate(float degrees, Point pivot) { Concatenate(Transform::Rotation(degrees, pivot)); }

void Canvas::Concatenate(const Transform& first) {
  transform_ = transform() * first;
  // Back at the identity, as after Scale(2, 2) and Scale(0.5, 0.5), the short cuts apply again.
  if (transform_ == Transform{}) transform_.reset();
}

void Canvas::ClipRect(const Rect& rect) {
  if (!transform_ || rect.IsEmpty()) return target_.Clip(Round(rect));
  // Here the image of a rectangle is itself a rectangle, so its bounds are exact. For a rotation
  // by 45 degrees they would let in the corners, hence the outline below.
  if (transform_->KeepsAxes()) return target_.Clip(Round(transform_->MapBounds(rect)));
  Outline outline;
  outline.AddRoundRect(rect, 0);
  ClipOutline(std::move(outline));
}

void Canvas::ClipPath(const Path& path) {
  Outline outline;
  for (const Path::Contour& contour : path.contours()) outline.AddPolygon(contour);
  ClipOutline(std::move(outline));
}

void Canvas::ClipOutline(Outline outline) {
  // Must come before rasterising, which is limited to bounds in the target's coordinates.
  outline.Apply(transform());
  target_.Clip(outline.Rasterise(target_.bounds()));
}

// The brush refers to a temporary paint, which lasts until the end of this statement, as does the
// brush.
void Canvas::Fill(Colour colour) { Brush{target_, {.colour = colour}, transform_}.Fill(target_.bounds()); }

void Canvas::DrawRoundRect(const Rect& rect, float radius, const Paint& paint) {
  if (rect.IsEmpty()) return;
  if (!transform_) {
    const Brush brush{target_, paint, transform_};
    if (IsSolidBlock(rect, radius, paint)) return brush.Fill(Round(rect));
    // Returns false if it has not drawn the frame, and the outline below takes over.
    if (DrawCachedFrame(brush, rect, radius, paint)) return;
  }
  Outline outline = RoundRectOutline(rect, radius, paint);
  outline.Apply(transform());
  DrawOutline(outline, paint);
}

void Canvas::DrawLine(Point from, Point to, const Paint& paint) { DrawPolyline(std::array{from, to}, paint); }

void Canvas::DrawPolyline(std::span<const Point> points, const Paint& paint) {
  // The transform goes into building the outline, so applying it again here would count it twice.
  DrawOutline(PolylineOutline(points, paint, transform()), paint);
}

void Canvas::DrawOutline(const Outline& outline, const Paint& paint) {
  // The outline is already in place; the brush takes the transform only to place a gradient.
  Brush{target_, paint, transform_}.Fill(ShapeCoverage(outline, paint, target_.bounds()));
}

void Canvas::DrawBitmap(const Bitmap& bitmap, Point top_left, const Paint& paint) {
  DrawBitmap(bitmap, bitmap.bounds(), ToRect(bitmap.bounds()).Moved(top_left.x, top_left.y), paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const IntRect& source, const Rect& destination, const Paint& paint) {
  // Only the part that exists is drawn, but the placement still follows the requested source. If
  // that starts at column -4 and its place at 20, the offset is 24 and column 0 lands on 24.
  const IntRect present = source.Intersection(bitmap.bounds());
  if (present.IsEmpty() || destination.IsEmpty() || AlphaOf(paint.colour) == 0) return;
  const IntRect place = Round(destination);
  const bool same_size = place.width() == source.width() && place.height() == source.height();
  if (same_size && !transform_ && paint.colour_matrix == nullptr) {
    BlitMoved(target_, bitmap, present, place.left - source.left, place.top - source.top, AlphaOf(paint.colour));
  } else {
    BlitTransformed(target_, bitmap, present, transform() * Stretching(ToRect(source), destination), paint);
  }
}

void Canvas::DrawCharacter(char32_t character, Point origin, const Paint& paint) {
  if (paint.text_align != TextAlign::kLeft) origin.x -= AlignmentShift(paint.text_align, AdvanceOf(character, paint));
  DrawGlyph(character, origin, paint);
}

void Canvas::DrawText(std::string_view text, Point origin, const Paint& paint) {
  float width = 0;
  // The cast matters where char is signed: a byte such as 0xE9 would otherwise turn into a huge
  // code. The whole width is needed before the first character can be placed.
  for (const char character : text) width += AdvanceOf(static_cast<uint8_t>(character), paint);
  origin.x -= AlignmentShift(paint.text_align, width);
  std::array<PlacedCharacter, Typeface::kMostCoveragesAtOnce> run{};
  // Works through the text in runs that fit the fixed array, with the origin carried on from run
  // to run.
  while (!text.empty()) {
    const size_t count = std::min(text.size(), run.size());
    for (size_t index = 0; index < count; ++index) {
      const auto character = static_cast<uint8_t>(text[index]);
      run[index] = {character, origin};
      origin.x += AdvanceOf(character, paint);
    }
    DrawCharacters(std::span{run}.first(count), paint);
    text.remove_prefix(count);
  }
}

void Canvas::DrawCharacters(std::span<const PlacedCharacter> characters, const Paint& paint) {
  // A transformed or blurred glyph needs a mask of its own, so nothing is gained from finding them
  // together.
  if (transform_ || BlurReach(paint.blur) > 0) {
    for (const PlacedCharacter& placed : characters) DrawGlyph(placed.character, placed.origin, paint);
    return;
  }
  for (size_t first = 0; first < characters.size(); first += Typeface::kMostCoveragesAtOnce) {
    DrawGlyphRun(characters.subspan(first, std::min(characters.size() - first, Typeface::kMostCoveragesAtOnce)), paint);
  }
}

void Canvas::DrawGlyphRun(std::span<const PlacedCharacter> characters, const Paint& paint) {
  std::array<char32_t, Typeface::kMostCoveragesAtOnce> codes{};
  std::array<const Mask*, Typeface::kMostCoveragesAtOnce> masks{};
  for (size_t index = 0; index < characters.size(); ++index) codes[index] = characters[index].character;
  // The masks stay the typeface's; the pointers are used until the fill below, so no other glyph
  // is looked up in between.
  paint.Face().Coverage(std::span{codes}.first(characters.size()), paint.text_size, masks);
  std::array<PlacedMask, Typeface::kMostCoveragesAtOnce> placed{};
  size_t count = 0;
  for (size_t index = 0; index < characters.size(); ++index) {
    const Point origin = characters[index].origin;
    if (masks[index] != nullptr) {
      // Packs the masks that were found, leaving out characters without one. Rounding the origin
      // to whole pixels lets one cached mask serve every position.
      placed[count++] = {masks[index], masks[index]->bounds().Moved(Round(origin.x), Round(origin.y))};
    }
  }
  Brush{target_, paint, transform_}.Fill(std::span{placed}.first(count));
}

void Canvas::DrawGlyph(char32_t character, Point origin, const Paint& paint) {
  const Brush brush{target_, paint, transform_};
  const auto fill = [&](const Mask& mask, int x, int y) {
    BlurReach(paint.blur) > 0 ? brush.Fill(Blurred(mask, paint.blur), x, y) : brush.Fill(mask, x, y);
  };
  if (transform_) {
    // The origin becomes part of the placement, fraction included, so the mask comes out in the
    // target's coordinates and is filled without a move.
    const Transform placement = *transform_ * Transform::Translation(origin.x, origin.y);
    fill(paint.Face().Coverage(character, paint.text_size, placement), 0, 0);
  } else if (const Mask* cached = paint.Face().Coverage(character, paint.text_size)) {
    fill(*cached, Round(origin.x), Round(origin.y));
  }
}

}  // namespace velk::graphics
