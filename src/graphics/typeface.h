// TrueType fonts, with a cache of the glyphs that have been asked for. Every paint names one, so the typeface is
// declared here among the other things that drawing is told; it is built in `raster/typeface.cpp`, beside the font
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/buffer.h"
#include "base/ref_ptr.h"
#include "base/status.h"

namespace velk::graphics {

class FontFile;
class Mask;
struct Glyph;
struct Transform;

inline constexpr int kAdvanceFractionBits = 16;

// The TrueType file that is built into the driver. It leaves Chinese, Japanese and Korean to the volume's fonts. The
// driver holds it deflated: the first call inflates it, and it then stays for the driver's life. Empty when there is
// no memory for it.
Bytes BuiltInFontFile();

struct GlyphMetrics {
  // In 16.16 fixed point, and always a whole number of pixels.
  int32_t advance = 0;
  // How far fitting to the pixel grid moved the left and the right side bearing, in 64ths of a pixel.
  int32_t left_delta = 0;
  int32_t right_delta = 0;
};

// A character that the typeface lacks comes from the oldest living typeface that has it, else from the default one; if
// none has it, it is a blank. Sizes are pixels to the em; at a size of 0 or less nothing has extent.
class Typeface : public RefCounted {
 public:
  // Fails with kUnsupported unless `file` is a TrueType font.
  static Result<RefPtr<Typeface>> Load(Buffer file);
  // The font that is built into the driver.
  static const Typeface& Default();
  // Gives back the memory of every typeface's cached glyphs.
  static void PurgeGlyphCaches();

  explicit Typeface(std::unique_ptr<FontFile> file);
  ~Typeface() override;

  // From the baseline to the top of a line: negative.
  float Ascent(int size) const;
  GlyphMetrics Measure(char32_t character, int size) const;
  // Whether this font itself has the character, leaving the others aside.
  bool HasOwnGlyph(char32_t character, int size) const;

  // For the canvas: a glyph's coverage with its origin at (0, 0), or null. Valid until the next call of any typeface.
  const Mask* Coverage(char32_t character, int size) const;
  // The same for up to `kMostCoveragesAtOnce` characters, each null where none has it, all valid together.
  void Coverage(std::span<const char32_t> characters, int size, std::span<const Mask*> masks) const;
  static constexpr size_t kMostCoveragesAtOnce = 64;
  // The same after `transform`, which is not cached.
  Mask Coverage(char32_t character, int size, const Transform& transform) const;

 private:
  // A font that has a character, and the glyph in it.
  struct Match {
    FontFile* font = nullptr;
    const Glyph* glyph = nullptr;
  };

  Match Find(char32_t character, int size) const;

  std::unique_ptr<FontFile> file_;
};

}  // namespace velk::graphics
