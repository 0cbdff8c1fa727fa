// UTF-16 text, and its way to and from bytes, fixed fields and ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace velk {

// Another driver's terminated text; null is empty.
inline std::u16string_view ViewOf(const char16_t* text) { return text ? text : u""; }

// The text up to the first terminator, or to the end of the bytes when there is none.
std::u16string TextFromBytes(Bytes bytes);
std::string AsciiFromBytes(Bytes bytes);

inline Bytes TextBytes(std::u16string_view text) { return std::as_bytes(std::span{text}); }
inline Bytes TerminatedBytesOf(const std::u16string& text) {
  return std::as_bytes(std::span{text.c_str(), text.size() + 1});
}

// Fills a fixed field: the text is cut so that a terminator fits, and the rest is zero.
void CopyTerminated(std::span<char16_t> field, std::u16string_view text);
void CopyTerminated(std::span<char> field, std::string_view text);

std::u16string Widen(std::string_view ascii);
// Characters outside ASCII become '?'.
std::string Narrow(std::u16string_view text);

constexpr bool IsAsciiDigit(char16_t character) { return character >= u'0' && character <= u'9'; }
constexpr bool IsAsciiLower(char16_t character) { return character >= u'a' && character <= u'z'; }
constexpr bool IsAsciiUpper(char16_t character) { return character >= u'A' && character <= u'Z'; }
constexpr char16_t ToAsciiUpper(char16_t character) {
  return IsAsciiLower(character) ? character - u'a' + u'A' : character;
}
constexpr char16_t ToAsciiLower(char16_t character) {
  return IsAsciiUpper(character) ? character - u'A' + u'a' : character;
}

constexpr bool IsAsciiLetter(char16_t character) { return IsAsciiLower(character) || IsAsciiUpper(character); }
constexpr bool IsPrintableAscii(char16_t character) { return character >= u' ' && character <= u'~'; }

constexpr void UpperCaseAsciiLetters(std::span<char16_t> text) {
  for (char16_t& character : text) character = ToAsciiUpper(character);
}

inline std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  return std::u16string{text.substr(0, text.find_last_not_of(u' ') + 1)};
}

bool EqualIgnoringAsciiCase(std::u16string_view left, std::u16string_view right);

inline constexpr unsigned kDecimal = 10;
inline constexpr unsigned kHexadecimal = 16;
inline constexpr std::u16string_view kLowerHexDigits = u"0123456789abcdef";
inline constexpr std::u16string_view kUpperHexDigits = u"0123456789ABCDEF";

// Two of `digits` for each byte, in the order of the bytes.
void AppendHexBytes(std::u16string& text, Bytes bytes, std::u16string_view digits);
// A little-endian number, the most significant digit first.
void AppendHexNumber(std::u16string& text, Bytes number, std::u16string_view digits);

// The value of a digit of `base`, in either case.
std::optional<unsigned> DigitValue(char16_t character, unsigned base);
// Nothing unless the text is one or more digits and the number fits 64 bits.
std::optional<uint64_t> ParseUnsigned(std::u16string_view digits, unsigned base);
// The decimal digits that `text` starts with, 0 when there are none; nothing when their number does not fit 64 bits.
std::optional<uint64_t> LeadingDecimal(std::string_view text);

}  // namespace velk
