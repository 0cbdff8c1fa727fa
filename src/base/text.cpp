#include "base/text.h"

#include <algorithm>
#include <ranges>

namespace velk {
namespace {

constexpr char16_t kLastAscii = 0x7F;

template <typename Character>
std::basic_string<Character> UpToTerminator(Bytes bytes) {
  const auto at = [bytes](size_t index) { return ReadAt<Character>(bytes, index * sizeof(Character)).value_or(0); };
  size_t length = 0;
  while (at(length) != 0) ++length;
  std::basic_string<Character> text(length, 0);
  CopyBytes(std::as_writable_bytes(std::span{text}), bytes);
  return text;
}

}  // namespace

std::u16string TextFromBytes(Bytes bytes) { return UpToTerminator<char16_t>(bytes); }

std::string AsciiFromBytes(Bytes bytes) { return UpToTerminator<char>(bytes); }

namespace {

template <typename Character>
void CopyTerminatedText(std::span<Character> field, std::basic_string_view<Character> text) {
  if (!field.empty())
    CopyZeroExtended(std::as_writable_bytes(field), std::as_bytes(std::span{text.substr(0, field.size() - 1)}));
}

}  // namespace

void CopyTerminated(std::span<char16_t> field, std::u16string_view text) { CopyTerminatedText(field, text); }
void CopyTerminated(std::span<char> field, std::string_view text) { CopyTerminatedText(field, text); }

std::u16string Widen(std::string_view ascii) {
  std::u16string text(ascii.size(), 0);
  std::ranges::transform(ascii, text.begin(), [](unsigned char character) { return character; });
  return text;
}

std::string Narrow(std::u16string_view text) {
  std::string ascii(text.size(), 0);
  std::ranges::transform(text, ascii.begin(),
                         [](char16_t unit) { return unit <= kLastAscii ? static_cast<char>(unit) : '?'; });
  return ascii;
}

bool EqualIgnoringAsciiCase(std::u16string_view left, std::u16string_view right) {
  return std::ranges::equal(left, right, {}, ToAsciiUpper, ToAsciiUpper);
}

void AppendHexBytes(std::u16string& text, Bytes bytes, std::u16string_view digits) {
  for (const std::byte byte : bytes) {
    text += digits[std::to_integer<size_t>(byte) / kHexadecimal];
    text += digits[std::to_integer<size_t>(byte) % kHexadecimal];
  }
}

void AppendHexNumber(std::u16string& text, Bytes number, std::u16string_view digits) {
  for (const std::byte byte : std::views::reverse(number)) AppendHexBytes(text, {&byte, 1}, digits);
}

std::optional<unsigned> DigitValue(char16_t character, unsigned base) {
  const size_t value = kUpperHexDigits.find(ToAsciiUpper(character));
  if (value >= base) return std::nullopt;
  return static_cast<unsigned>(value);
}

std::optional<uint64_t> ParseUnsigned(std::u16string_view digits, unsigned base) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t character : digits) {
    const auto digit = DigitValue(character, base);
    if (!digit || __builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, *digit, &value))
      return std::nullopt;
  }
  return value;
}

std::optional<uint64_t> LeadingDecimal(std::string_view text) {
  const size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
  if (end == 0) return 0;
  return ParseUnsigned(Widen(text.substr(0, end)), kDecimal);
}

}  // namespace velk
