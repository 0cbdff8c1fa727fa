#include "engine/hii_font.h"

#include <algorithm>
#include <ranges>

#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "platform/pool.h"

namespace velk::engine {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

// An image that the font protocol has allocated, with its bitmap.
struct ImageDeleter {
  void operator()(efi::ImageOutput* image) const {
    const PoolPtr<efi::ImageOutput> record{image};
    const PoolPtr<efi::BltPixel> bitmap{image->bitmap};
  }
};
using FontImage = std::unique_ptr<efi::ImageOutput, ImageDeleter>;

Result<uint8_t> GlyphWidth(char16_t character) {
  Buffer& glyph_widths = Engine().glyph_widths;
  TRY(glyph_widths.Resize(size_t{UINT16_MAX} + 1));
  uint8_t& width = glyph_widths.As<uint8_t>()[character];
  if (width != 0) return width;
  TRY(InitHiiProtocols());
  FontImage image;
  const Status status = Hii().font->GetGlyph(Hii().font, character, nullptr, std::out_ptr(image), nullptr);
  TRY(status);
  if (image) return width = static_cast<uint8_t>(image->width);
  if (status != Status::kWarnUnknownGlyph || character == u' ') return Status::kNotFound;
  return GlyphWidth(u' ');
}

Result<efi::HiiRowInfo> Render(const std::u16string& text, const efi::FontDisplayInfo& look, efi::ImageOutput** image) {
  PoolPtr<efi::HiiRowInfo> rows;
  size_t row_count = 0;
  TRY(Hii().font->StringToImage(Hii().font, efi::kHiiOutWrap, text.c_str(), &look, image, 0, 0, std::out_ptr(rows),
                                &row_count, nullptr));
  if (!*image || !rows || row_count == 0) return Status::kDeviceError;
  return *rows;
}

}  // namespace

size_t GetTextColumns(std::u16string_view text) {
  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / efi::kGlyphWidth;
}

size_t GetStringColumns(efi::HiiHandle handle, efi::StringId id) { return GetTextColumns(HiiText(handle, id)); }

size_t GetMultiLineColumns(std::u16string_view text) {
  size_t widest = 0;
  for (const auto line : std::views::split(text, kLineEnd))
    widest = std::max(widest, GetTextColumns(std::u16string_view{line}));
  return widest;
}

size_t GetMultiLineStringColumns(efi::HiiHandle handle, efi::StringId id) {
  return GetMultiLineColumns(HiiText(handle, id));
}

void FreeGlyphWidths() { Engine().glyph_widths = {}; }

// The font tells the size of a line only by rendering it, so the line is rendered twice.
Result<TextImage> StringToImage(std::u16string_view text, efi::BltPixel foreground, efi::BltPixel background) {
  TRY(InitHiiProtocols());
  const std::u16string line{text};
  const efi::FontDisplayInfo look{.foreground = foreground,
                                  .background = background,
                                  .mask = efi::FontDisplayInfo::kSystemFont | efi::FontDisplayInfo::kSystemSize |
                                          efi::FontDisplayInfo::kSystemStyle};
  FontImage trial;
  const efi::HiiRowInfo row = TRY(Render(line, look, std::out_ptr(trial)));
  efi::ImageOutput output{static_cast<uint16_t>(row.line_width), static_cast<uint16_t>(row.line_height)};
  TextImage image{output.width, output.height,
                  TRY(Buffer::Allocate(sizeof(efi::BltPixel) * output.width * output.height))};
  output.bitmap = image.pixels.As<efi::BltPixel>().data();
  efi::ImageOutput* target = &output;
  if (output.bitmap) TRY(Render(line, look, &target));
  return image;
}

}  // namespace velk::engine
