#include "graphics/typeface.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/inflate.h"
#include "graphics/raster/font_file.h"
#include "resources/builtin_font.h"

namespace velk::graphics {
namespace {

// The fonts of the living typefaces that `Load` made, oldest first.
std::vector<FontFile*>& LoadedFonts() {
  static std::vector<FontFile*> fonts;
  return fonts;
}

Buffer InflateBuiltInFont() {
  auto font = Buffer::AllocateUnfilled(fonts::kBuiltInSize);
  if (!font || Failed(InflateWhole(BytesOf(fonts::kBuiltInDeflated), *font))) return {};
  return *std::move(font);
}

// The typeface of the built-in font, made when a character is first missing from every other font.
RefPtr<Typeface>& BuiltInTypeface() {
  static RefPtr<Typeface> built_in;
  return built_in;
}

}  // namespace

Bytes BuiltInFontFile() {
  static const Buffer font = InflateBuiltInFont();
  return font.bytes();
}

Result<RefPtr<Typeface>> Typeface::Load(Buffer file) {
  auto font = std::make_unique<FontFile>(std::move(file));
  if (!font->IsOpen()) return Status::kUnsupported;
  LoadedFonts().push_back(font.get());
  return MakeRef<Typeface>(std::move(font));
}

const Typeface& Typeface::Default() {
  RefPtr<Typeface>& built_in = BuiltInTypeface();
  if (!built_in) built_in = MakeRef<Typeface>(std::make_unique<FontFile>(BuiltInFontFile()));
  return *built_in;
}

void Typeface::PurgeGlyphCaches() {
  for (FontFile* font : LoadedFonts()) font->Purge();
  // A built-in font that nothing has needed has nothing to purge, and stays deflated.
  if (const RefPtr<Typeface>& built_in = BuiltInTypeface()) built_in->file_->Purge();
}

Typeface::Typeface(std::unique_ptr<FontFile> file) : file_{std::move(file)} {}

Typeface::~Typeface() { std::erase(LoadedFonts(), file_.get()); }

float Typeface::Ascent(int size) const { return file_->Ascent(size); }

GlyphMetrics Typeface::Measure(char32_t character, int size) const {
  const Glyph* glyph = Find(character, size).glyph;
  if (glyph == nullptr) glyph = Find(U' ', size).glyph;
  return glyph != nullptr ? glyph->metrics : GlyphMetrics{};
}

bool Typeface::HasOwnGlyph(char32_t character, int size) const { return file_->Find(character, size) != nullptr; }

const Mask* Typeface::Coverage(char32_t character, int size) const {
  const Glyph* glyph = Find(character, size).glyph;
  return glyph != nullptr ? &glyph->coverage : nullptr;
}

// A glyph that is rendered may make room for itself by dropping those that were found before it. Found a second time,
// they all are in the caches: so few glyphs fill none, and finding what is cached drops nothing.
void Typeface::Coverage(std::span<const char32_t> characters, int size, std::span<const Mask*> masks) const {
  constexpr int kPassesUntilAllAreCached = 2;
  const size_t count = std::min(characters.size(), kMostCoveragesAtOnce);
  for (int pass = 0; pass < kPassesUntilAllAreCached; ++pass) {
    for (size_t index = 0; index < count; ++index) masks[index] = Coverage(characters[index], size);
  }
}

Mask Typeface::Coverage(char32_t character, int size, const Transform& transform) const {
  FontFile* font = Find(character, size).font;
  return font != nullptr ? font->Render(character, size, transform).value_or(Glyph{}).coverage : Mask{};
}

Typeface::Match Typeface::Find(char32_t character, int size) const {
  if (const Glyph* glyph = file_->Find(character, size)) return {file_.get(), glyph};
  for (FontFile* font : LoadedFonts()) {
    if (const Glyph* glyph = font->Find(character, size)) return {font, glyph};
  }
  FontFile* built_in = Default().file_.get();
  if (const Glyph* glyph = built_in->Find(character, size)) return {built_in, glyph};
  return {};
}

}  // namespace velk::graphics
