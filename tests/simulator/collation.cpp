#include "simulator/collation.h"

#include <algorithm>

#include "base/text.h"
#include "simulator/handles.h"

namespace velk::sim {
namespace {

using Self = efi::UnicodeCollationProtocol;

ptrdiff_t EFIAPI CompareIgnoringCase(Self* /*self*/, const char16_t* left, const char16_t* right) {
  for (;; ++left, ++right) {
    const char16_t a = ToAsciiLower(*left);
    const char16_t b = ToAsciiLower(*right);
    if (a != b || a == 0) return ptrdiff_t{a} - ptrdiff_t{b};
  }
}

efi::Boolean EFIAPI Matches(Self* /*self*/, const char16_t* text, const char16_t* pattern) {
  const std::u16string_view wanted = pattern;
  if (!wanted.ends_with(u'*')) return EqualIgnoringAsciiCase(text, wanted);
  return EqualIgnoringAsciiCase(ViewOf(text).substr(0, wanted.size() - 1), wanted.substr(0, wanted.size() - 1));
}

void EFIAPI ToLower(Self* /*self*/, char16_t* text) {
  for (; *text != 0; ++text) *text = ToAsciiLower(*text);
}

void EFIAPI ToUpper(Self* /*self*/, char16_t* text) {
  for (; *text != 0; ++text) *text = ToAsciiUpper(*text);
}

// FAT names are ASCII here, padded with blanks.
void EFIAPI FatToText(Self* /*self*/, size_t size, const char* fat, char16_t* text) {
  for (size_t i = 0; i < size && fat[i] != 0; ++i) *text++ = static_cast<unsigned char>(fat[i]);
  *text = 0;
}

efi::Boolean EFIAPI TextToFat(Self* /*self*/, const char16_t* text, size_t size, char* fat) {
  constexpr char16_t kLastAscii = 0x7F;
  bool replaced = false;
  std::fill_n(fat, size, ' ');
  for (size_t i = 0; i < size && text[i] != 0; ++i) {
    replaced |= text[i] > kLastAscii;
    fat[i] = text[i] > kLastAscii ? '_' : static_cast<char>(ToAsciiUpper(text[i]));
  }
  return replaced;
}

}  // namespace

Collation::Collation()
    : UnicodeCollationProtocol{.StriColl = CompareIgnoringCase,
                               .MetaiMatch = Matches,
                               .StrLwr = ToLower,
                               .StrUpr = ToUpper,
                               .FatToStr = FatToText,
                               .StrToFat = TextToFat,
                               .supported_languages = "en"} {
  Handles::Current().Install<UnicodeCollationProtocol>(*this);
}

}  // namespace velk::sim
