// How a canvas draws: colour, stroke, effects and font.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/ref_ptr.h"
#include "graphics/colour.h"
#include "graphics/geometry.h"
#include "graphics/typeface.h"

namespace velk::graphics {

enum class PaintStyle : uint8_t { kFill, kStroke };

enum class TextAlign : uint8_t { kLeft, kCentre, kRight };

enum class BlurStyle : uint8_t {
  kNormal = 0,  // Soft inside and outside.
  kSolid = 1,   // The shape as it is, soft outside.
  kOuter = 2,   // Nothing inside, soft outside.
  kInner = 3,   // Soft inside, nothing outside.
};

// Softens the edges of shapes and text over `radius` pixels. A radius of 0 or less means no blur.
struct Blur {
  int radius = 0;
  BlurStyle style = BlurStyle::kNormal;

  bool operator==(const Blur&) const = default;
};

// Runs from `inner` at the centre to `outer` at `radius` and beyond. The channels are mixed before the alpha is
// multiplied in, so fading to transparent black darkens and fading to the same colour without alpha does not.
struct RadialGradient {
  Point centre;
  float radius = 0;
  Colour inner = kBlack;
  Colour outer = kTransparent;
};

// Four rows, which give red, green, blue and alpha. Each has factors for those four and then an offset from 0 to 255.
using ColourMatrix = std::array<float, 20>;

inline constexpr int kDefaultTextSize = 12;

struct Paint {
  // Bitmaps and gradients take only its alpha, and are faded by it.
  Colour colour = kBlack;
  // Text is anti-aliased whatever this says.
  bool anti_alias = false;
  PaintStyle style = PaintStyle::kFill;
  // Strokes are centred on the edge. 0 is a hairline: one pixel wide, through the pixels that its coordinates name.
  float stroke_width = 0;
  Blur blur = {};
  std::optional<RadialGradient> gradient = std::nullopt;
  // Filters bitmaps. Not owned.
  const ColourMatrix* colour_matrix = nullptr;
  // Null stands for the default typeface.
  RefPtr<Typeface> typeface = nullptr;
  int text_size = kDefaultTextSize;
  TextAlign text_align = TextAlign::kLeft;

  const Typeface& Face() const { return typeface ? *typeface : Typeface::Default(); }
  float Ascent() const { return Face().Ascent(text_size); }
  GlyphMetrics Measure(char32_t character) const { return Face().Measure(character, text_size); }
  bool HasOwnGlyph(char32_t character) const { return Face().HasOwnGlyph(character, text_size); }
};

}  // namespace velk::graphics
