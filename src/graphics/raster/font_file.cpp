#include "graphics/raster/font_file.h"

#include <utility>

namespace velk::graphics {
namespace {

constexpr int kLargestSize = 1024;
constexpr size_t kCacheCapacity = 4096;
// A run of glyphs that are found together is far from filling the cache twice.
static_assert(kCacheCapacity > 2 * Typeface::kMostCoveragesAtOnce);
constexpr int32_t kWholeAdvance = 1 << kAdvanceFractionBits;
// Keeps the glyphs of a few sizes apart in the table of recent ones.
constexpr uint32_t kSizeSpread = 37;

// Bounds the memory that a glyph of a damaged font can claim.
constexpr IntRect kGlyphLimit = IntRect{}.Grown(8 * kLargestSize);

FT_Fixed ToFixed(float value) { return Round(value * kWholeAdvance); }

// Fonts have their y axis pointing up.
void Place(FT_Outline& outline, const Transform& transform) {
  const FT_Matrix matrix{ToFixed(transform.xx), ToFixed(-transform.xy), ToFixed(transform.yx), ToFixed(-transform.yy)};
  FT_Outline_Transform(&outline, &matrix);
  FT_Outline_Translate(&outline, Round(transform.dx * kSubpixels), Round(transform.dy * kSubpixels));
}

// Text advances by whole pixels. Sharing the rounding error between a glyph's two sides keeps the spacing even.
GlyphMetrics FitAdvance(FT_GlyphSlotRec& slot) {
  const FT_Fixed exact = slot.linearHoriAdvance;
  const FT_Fixed whole = (exact + kWholeAdvance / 2) / kWholeAdvance * kWholeAdvance;
  FT_Outline_Translate(&slot.outline, (whole - exact) / 2 * kSubpixels / kWholeAdvance, 0);
  return {static_cast<int32_t>(whole), static_cast<int32_t>(slot.lsb_delta), static_cast<int32_t>(slot.rsb_delta)};
}

}  // namespace

FontFile::FontFile(Bytes data) { Open(data); }

FontFile::FontFile(Buffer data) : storage_{std::move(data)} { Open(storage_); }

FontFile::~FontFile() { FT_Done_Face(face_); }

void FontFile::Open(Bytes data) {
  FT_Face face = nullptr;
  const auto* bytes = reinterpret_cast<const FT_Byte*>(data.data());
  if (FT_New_Memory_Face(FreeType(), bytes, static_cast<FT_Long>(data.size()), 0, &face) != FT_Err_Ok) return;
  if (FT_IS_SCALABLE(face)) {
    face_ = face;
  } else {
    FT_Done_Face(face);
  }
}

float FontFile::Ascent(int size) const {
  if (!IsOpen() || size <= 0) return 0;
  return -static_cast<float>(size) * static_cast<float>(face_->ascender) / static_cast<float>(face_->units_per_EM);
}

const Glyph* FontFile::Find(char32_t character, int size) {
  const uint64_t key = uint64_t{static_cast<uint32_t>(size)} << 32 | character;
  Recent& recent = recent_[(character ^ static_cast<uint32_t>(size) * kSizeSpread) % kRecentCount];
  if (recent.key != key) {
    auto entry = glyphs_.find(key);
    if (entry == glyphs_.end()) {
      if (glyphs_.size() == kCacheCapacity) Purge();
      entry = glyphs_.emplace(key, Render(character, size, Transform{})).first;
    }
    recent = {key, &entry->second};
  }
  return *recent.glyph ? &**recent.glyph : nullptr;
}

void FontFile::Purge() {
  glyphs_.clear();
  recent_.fill({});
}

std::optional<Glyph> FontFile::Render(char32_t character, int size, const Transform& transform) {
  if (!LoadOutline(character, size)) return std::nullopt;
  FT_GlyphSlotRec& slot = *face_->glyph;
  const GlyphMetrics metrics = FitAdvance(slot);
  Place(slot.outline, transform);
  return Glyph{metrics, RasteriseOutline(slot.outline, kGlyphLimit)};
}

bool FontFile::LoadOutline(char32_t character, int size) {
  if (!IsOpen() || size <= 0 || size > kLargestSize) return false;
  const FT_UInt index = FT_Get_Char_Index(face_, character);
  return index != 0 && FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) == FT_Err_Ok &&
         FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == FT_Err_Ok;
}

}  // namespace velk::graphics
