// Measuring and rendering text with the firmware's own font, which is the font of the text console.
#pragma once

#include <string_view>

#include "base/buffer.h"
#include "uefi/hii.h"

namespace velk::engine {

// In cells of the text screen: one for a narrow glyph, two for a wide one. A failure of the font ends the count.
size_t GetTextColumns(std::u16string_view text);
// The columns times the glyph height of 19.
inline size_t GetStringPixelWidth(std::u16string_view text) { return GetTextColumns(text) * efi::kGlyphHeight; }
// 0 for a missing string.
size_t GetStringColumns(efi::HiiHandle handle, efi::StringId id);
// Of the widest of the lines, which are separated by CR LF.
size_t GetMultiLineColumns(std::u16string_view text);
size_t GetMultiLineStringColumns(efi::HiiHandle handle, efi::StringId id);

void FreeGlyphWidths();

struct TextImage {
  size_t width;
  size_t height;
  Buffer pixels;  // Of `efi::BltPixel`, top row first.
};

// Renders one line.
Result<TextImage> StringToImage(std::u16string_view text, efi::BltPixel foreground, efi::BltPixel background);

}  // namespace velk::engine
