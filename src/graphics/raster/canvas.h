// Draws shapes, bitmaps and text into a bitmap, always blending over what is there.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/paint.h"
#include "graphics/path.h"
#include "graphics/raster/target.h"
#include "graphics/transform.h"

namespace velk::graphics {

class Outline;

struct PlacedCharacter {
  char32_t character = 0;
  Point origin;
};

// What a pixel becomes never depends on the clip, so a picture drawn in pieces equals the picture drawn whole. A shape
// whose working memory cannot be had is left out.
class Canvas {
 public:
  // Puts the transform and the clip back when it goes out of scope.
  class [[nodiscard]] SavedState {
   public:
    explicit SavedState(Canvas& canvas) : canvas_{canvas}, target_{canvas.target_}, transform_{canvas.transform_} {}
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState();

   private:
    Canvas& canvas_;
    Target target_;
    std::optional<Transform> transform_;
  };

  // The bitmap may be moved afterwards, but its pixels must outlive the canvas.
  explicit Canvas(Bitmap& bitmap) : target_{bitmap} {}

  SavedState Save() { return SavedState{*this}; }

  // Transforms accumulate: the latest is the first to act on a coordinate. Rotation is clockwise.
  void Translate(int dx, int dy);
  void Scale(float x, float y);
  void Rotate(float degrees, Point pivot);

  // Each narrows the clip.
  void ClipRect(const Rect& rect);
  void ClipPath(const Path& path);
  // In the bitmap's pixels. Nothing outside it is touched.
  IntRect clip_bounds() const { return target_.BoundsInBitmap(); }

  // Covers the whole clip.
  void Fill(Colour colour);
  void DrawRect(const Rect& rect, const Paint& paint) { DrawRoundRect(rect, 0, paint); }
  // With a radius of 0 or less the corners are square.
  void DrawRoundRect(const Rect& rect, float radius, const Paint& paint);
  // Lines are strokes whatever the paint's style, and have flat ends.
  void DrawLine(Point from, Point to, const Paint& paint);
  void DrawPolyline(std::span<const Point> points, const Paint& paint);

  void DrawBitmap(const Bitmap& bitmap, Point top_left, const Paint& paint = {});
  // Stretches `source` over `destination`, taking the nearest pixel. At equal sizes this is the fastest way to draw.
  void DrawBitmap(const Bitmap& bitmap, const IntRect& source, const Rect& destination, const Paint& paint = {});

  // `origin` is on the baseline: at the left end, the middle or the right end, as the paint's alignment says.
  void DrawCharacter(char32_t character, Point origin, const Paint& paint);
  // One line of Latin-1.
  void DrawText(std::string_view text, Point origin, const Paint& paint);
  // Characters that start at their own points of the baseline, whatever the paint's alignment, drawn as if one after
  // the other.
  void DrawCharacters(std::span<const PlacedCharacter> characters, const Paint& paint);

 private:
  void Concatenate(const Transform& first);
  void DrawGlyph(char32_t character, Point origin, const Paint& paint);
  // Left-aligned, unblurred and untransformed, at most as many as a typeface finds at once.
  void DrawGlyphRun(std::span<const PlacedCharacter> characters, const Paint& paint);
  void ClipOutline(Outline outline);
  // `outline` has been transformed already.
  void DrawOutline(const Outline& outline, const Paint& paint);
  Transform transform() const { return transform_.value_or(Transform{}); }

  Target target_;
  // Empty for the identity, which the fast paths need. The target takes care of translations until there is another
  // map.
  std::optional<Transform> transform_;
};

}  // namespace velk::graphics
