#include "simulator/hii/font.h"

#include <algorithm>

#include "platform/protocols.h"
#include "simulator/handles.h"
#include "simulator/memory.h"
#include "simulator/text_console.h"

namespace velk::sim {
namespace {

using Protocol = const efi::HiiFontProtocol;

constexpr efi::FontDisplayInfo kSystemLook{.foreground = {0x98, 0x98, 0x98, 0}};

size_t WidthOf(char16_t character) { return efi::kGlyphWidth * (IsWideCharacter(character) ? 2 : 1); }

size_t WidthOf(std::u16string_view text) {
  size_t width = 0;
  for (const char16_t character : text) width += WidthOf(character);
  return width;
}

bool HasGlyph(char16_t character) { return character >= u' ' && character < efi::kNarrowCharacters; }

efi::ImageOutput* NewImage(size_t width, size_t height) {
  const std::vector<efi::BltPixel> pixels(width * height);
  const efi::ImageOutput image{static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                               Memory::Current().CopyToPool(std::span{pixels})};
  return Memory::Current().CopyToPool(std::span{&image, 1});
}

void DrawGlyph(efi::ImageOutput& image, size_t left, size_t top, char16_t character, const efi::FontDisplayInfo& look) {
  const size_t right = left + WidthOf(character);
  const size_t bottom = top + efi::kGlyphHeight;
  for (size_t y = top; y < std::min<size_t>(bottom, image.height); ++y) {
    for (size_t x = left; x < std::min<size_t>(right, image.width); ++x) {
      const bool inked = character != u' ' && x > left && x + 1 < right && y > top && y + 1 < bottom;
      image.bitmap[y * image.width + x] = inked ? look.foreground : look.background;
    }
  }
}

}  // namespace

HiiFont::HiiFont()
    : protocol_{.StringToImage = kMethod<Protocol, &HiiFont::StringToImage>,
                .StringIdToImage = kMethod<Protocol, &HiiFont::StringIdToImage>,
                .GetGlyph = kMethod<Protocol, &HiiFont::GetGlyph>,
                .GetFontInfo = kMethod<Protocol, &HiiFont::GetFontInfo>} {
  Handles::Current().Install(protocol_);
}

// Draws a single row, into the caller's image or a new one.
Status HiiFont::StringToImage(uint32_t flags, const char16_t* text, const efi::FontDisplayInfo* look,
                              efi::ImageOutput** image, size_t x, size_t y, efi::HiiRowInfo** rows, size_t* row_count,
                              size_t*) {
  if (!text || !image) return Status::kInvalidParameter;
  if (flags & efi::kHiiDirectToScreen) return Status::kUnsupported;
  const std::u16string_view line = text;
  const efi::HiiRowInfo row{0, line.size(), efi::kGlyphHeight, WidthOf(line), 0};
  if (!*image) *image = NewImage(x + row.line_width, y + row.line_height);
  for (const char16_t character : line)
    DrawGlyph(**image, std::exchange(x, x + WidthOf(character)), y, character, look ? *look : kSystemLook);
  if (rows) *rows = Memory::Current().CopyToPool(std::span{&row, 1});
  if (row_count) *row_count = 1;
  return Status::kSuccess;
}

Status HiiFont::StringIdToImage(uint32_t flags, efi::HiiHandle handle, efi::StringId id, const char* language,
                                const efi::FontDisplayInfo* look, efi::ImageOutput** image, size_t x, size_t y,
                                efi::HiiRowInfo** rows, size_t* row_count, size_t* columns) {
  const auto* strings = FindProtocol<efi::HiiStringProtocol>();
  if (!strings) return Status::kNotFound;
  size_t size = 0;
  Status status = strings->GetString(strings, language, handle, id, nullptr, &size, nullptr);
  if (status != Status::kBufferTooSmall) return Failed(status) ? status : Status::kNotFound;
  std::u16string text(size / sizeof(char16_t), u'\0');
  TRY(strings->GetString(strings, language, handle, id, text.data(), &size, nullptr));
  return StringToImage(flags, text.c_str(), look, image, x, y, rows, row_count, columns);
}

// The one font there is: `*position` is null before it and not after.
Status HiiFont::GetFontInfo(void** position, const efi::FontDisplayInfo* wanted, efi::FontDisplayInfo** found,
                            const char16_t* text) {
  static constexpr int kAfterTheFont = 1;
  if (position && *position) return Status::kNotFound;
  for (; text && *text; ++text) {
    if (!HasGlyph(*text) && !IsWideCharacter(*text)) return Status::kNotFound;
  }
  if (found) *found = Memory::Current().CopyToPool(std::span{wanted ? wanted : &kSystemLook, 1});
  if (position) *position = const_cast<int*>(&kAfterTheFont);
  return Status::kSuccess;
}

Status HiiFont::GetGlyph(char16_t character, const efi::FontDisplayInfo* look, efi::ImageOutput** image,
                         size_t* baseline) {
  if (!image || *image) return Status::kInvalidParameter;
  *image = NewImage(WidthOf(character), efi::kGlyphHeight);
  DrawGlyph(**image, 0, 0, character, look ? *look : kSystemLook);
  if (baseline) *baseline = 0;
  return HasGlyph(character) ? Status::kSuccess : Status::kWarnUnknownGlyph;
}

}  // namespace velk::sim
