// One TrueType font, opened in FreeType, and the glyphs of it that have been rendered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/buffer.h"
#include "graphics/raster/freetype.h"
#include "graphics/raster/mask.h"
#include "graphics/transform.h"
#include "graphics/typeface.h"

namespace velk::graphics {

struct Glyph {
  GlyphMetrics metrics;
  Mask coverage;
};

// A font that could not be opened has no glyphs.
class FontFile {
 public:
  // `data` must outlive the font.
  explicit FontFile(Bytes data);
  explicit FontFile(Buffer data);
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile();

  bool IsOpen() const { return face_ != nullptr; }
  float Ascent(int size) const;

  // Null if the font lacks the character. Valid until this font is next asked or purged.
  const Glyph* Find(char32_t character, int size);
  void Purge();

  // Bypasses the cache.
  std::optional<Glyph> Render(char32_t character, int size, const Transform& transform);

 private:
  void Open(Bytes data);
  bool LoadOutline(char32_t character, int size);

  Buffer storage_;
  FT_Face face_ = nullptr;
  // A glyph that was asked for lately, found without a search of the map.
  struct Recent {
    uint64_t key = kNoKey;
    const std::optional<Glyph>* glyph = nullptr;
  };
  static constexpr uint64_t kNoKey = ~uint64_t{0};
  static constexpr size_t kRecentCount = 256;

  // By size and character. What the font lacks is remembered too.
  std::map<uint64_t, std::optional<Glyph>> glyphs_;
  std::array<Recent, kRecentCount> recent_;
};

}  // namespace velk::graphics
