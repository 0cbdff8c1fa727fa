#include "engine/expressions/text_operations.h"

#include <algorithm>

#include "base/format.h"

namespace velk::engine {
namespace {

enum FindFormat : uint8_t { kExact, kIgnoringCase };
enum SpanFlags : uint8_t { kFirstInside, kFirstOutside };
enum NumberFormat : uint8_t { kUnsignedDecimal, kSignedDecimal, kLowerHexadecimal, kUpperHexadecimal };

void UpperCase(std::u16string& text) { std::ranges::transform(text, text.begin(), ToAsciiUpper); }

bool StopsSpan(char16_t character, std::u16string_view ranges, uint8_t flags) {
  for (; ranges.size() >= 2; ranges.remove_prefix(2)) {
    const bool inside = character >= ranges[0] && character <= ranges[1];
    if (flags == (inside ? kFirstInside : kFirstOutside)) return true;
  }
  return false;
}

}  // namespace

std::u16string_view Middle(std::u16string_view text, uint64_t position, uint64_t length) {
  return position < text.size() ? text.substr(position, length) : u"";
}

std::u16string_view Token(std::u16string_view text, std::u16string_view delimiter, uint64_t index) {
  const auto next_delimiter = [&] { return delimiter.empty() ? text.npos : text.find(delimiter); };
  for (; index != 0; --index) {
    const size_t found = next_delimiter();
    if (found == text.npos) return u"";
    text.remove_prefix(found + delimiter.size());
  }
  return text.substr(0, next_delimiter());
}

Result<uint64_t> Find(std::u16string text, std::u16string wanted, uint64_t start, uint8_t format) {
  if (format > kIgnoringCase) return Status::kUnsupported;
  if (format == kIgnoringCase) {
    UpperCase(text);
    UpperCase(wanted);
  }
  return start < text.size() ? text.find(wanted, start) : UINT64_MAX;
}

Result<uint64_t> Span(std::u16string_view text, std::u16string_view ranges, uint64_t start, uint8_t flags) {
  if (start >= text.size()) return Status::kUnsupported;
  while (start < text.size() && !StopsSpan(text[start], ranges, flags)) ++start;
  return start;
}

uint64_t TextToNumber(std::u16string text) {
  constexpr std::u16string_view kPrefix = u"0X";
  UpperCase(text);
  const size_t prefix = text.find(kPrefix);
  if (prefix == text.npos) return 0;
  uint64_t number = 0;
  for (const char16_t character : std::u16string_view{text}.substr(prefix + kPrefix.size())) {
    const auto digit = DigitValue(character, kHexadecimal);
    if (!digit) break;
    number = number * kHexadecimal + *digit;
  }
  return number;
}

Result<std::u16string> NumberToText(uint64_t number, uint8_t format) {
  if (format <= kSignedDecimal) return Format(u"%ld", static_cast<int64_t>(number));
  if (format > kUpperHexadecimal) return Status::kUnsupported;
  return Format(format == kLowerHexadecimal ? u"%lx" : u"%lX", number);
}

}  // namespace velk::engine
