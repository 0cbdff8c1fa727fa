// The HII font protocol. Every printable character has a glyph, one or two cells wide, that is a filled box.
#pragma once

#include "simulator/device.h"
#include "uefi/hii.h"

namespace velk::sim {

class HiiFont : public Device<HiiFont> {
 public:
  HiiFont();

 private:
  Status StringToImage(uint32_t flags, const char16_t* text, const efi::FontDisplayInfo* look, efi::ImageOutput** image,
                       size_t x, size_t y, efi::HiiRowInfo** rows, size_t* row_count, size_t* columns);
  Status StringIdToImage(uint32_t flags, efi::HiiHandle handle, efi::StringId id, const char* language,
                         const efi::FontDisplayInfo* look, efi::ImageOutput** image, size_t x, size_t y,
                         efi::HiiRowInfo** rows, size_t* row_count, size_t* columns);
  Status GetGlyph(char16_t character, const efi::FontDisplayInfo* look, efi::ImageOutput** image, size_t* baseline);
  Status GetFontInfo(void** position, const efi::FontDisplayInfo* wanted, efi::FontDisplayInfo** found,
                     const char16_t* text);

  efi::HiiFontProtocol protocol_;
};

}  // namespace velk::sim
