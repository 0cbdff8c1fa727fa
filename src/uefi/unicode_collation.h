// Case conversion, comparison and pattern matching of text.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

struct UnicodeCollationProtocol {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // The first version, whose members are the same.
  static constexpr Guid kOlderGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  ptrdiff_t(EFIAPI* StriColl)(UnicodeCollationProtocol* self, const char16_t* left, const char16_t* right);
  Boolean(EFIAPI* MetaiMatch)(UnicodeCollationProtocol* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(UnicodeCollationProtocol* self, char16_t* text);
  void(EFIAPI* StrUpr)(UnicodeCollationProtocol* self, char16_t* text);
  void(EFIAPI* FatToStr)(UnicodeCollationProtocol* self, size_t fat_size, const char* fat, char16_t* text);
  Boolean(EFIAPI* StrToFat)(UnicodeCollationProtocol* self, const char16_t* text, size_t fat_size, char* fat);
  const char* supported_languages;
};

}  // namespace velk::efi
