#include "base/color_escape.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace velk {
namespace {

constexpr std::u16string_view kWrittenOutStart = u"\\x1b[";
constexpr char16_t kEscapeEnd = u'm';
constexpr char16_t kFieldSeparator = u';';
constexpr size_t kMaxFieldCharacters = 8;

// Indexed by UEFI colour number.
using ColorCodes = std::array<uint8_t, 8>;
constexpr ColorCodes kForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr ColorCodes kBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

constexpr uint8_t kForegroundBits = 0x0F;
constexpr uint8_t kBackgroundBits = 0xF0;
constexpr uint8_t kIntensityBit = 0x08;
constexpr int kBackgroundShift = 4;
constexpr int kIntensityShift = 3;

uint8_t ColorOf(const ColorCodes& codes, uint8_t code) {
  const auto found = std::ranges::find(codes, code);
  return found == codes.end() ? 0 : found - codes.begin();
}

uint8_t FieldValue(std::u16string_view field) {
  std::optional<uint8_t> value;
  for (const char16_t digit : field) {
    if (digit != kFieldSeparator) value = value.value_or(0) * kDecimal + (digit - u'0');
  }
  return value.value_or(ColorEscape::kAbsent);
}

// Only a separator closes the first two fields; what is left over is always the background.
uint8_t TakeClosedField(std::u16string_view& fields) {
  const size_t end = fields.find(kFieldSeparator);
  if (end == fields.npos) return ColorEscape::kAbsent;
  const uint8_t value = FieldValue(fields.substr(0, end));
  fields.remove_prefix(end + 1);
  return value;
}

}  // namespace

std::optional<ColorEscape> ParseColorEscape(std::u16string_view text) {
  if (!text.starts_with(kColorEscapeStart)) return std::nullopt;
  std::u16string_view fields = text.substr(kColorEscapeStart.size(), kMaxFieldCharacters + 1);
  const size_t end = fields.find(kEscapeEnd);
  if (end == fields.npos) return std::nullopt;
  fields = fields.substr(0, end);
  return ColorEscape{.intensity = TakeClosedField(fields),
                     .foreground = TakeClosedField(fields),
                     .background = FieldValue(fields),
                     .length = kColorEscapeStart.size() + end + 1};
}

uint8_t ApplyColorEscape(const ColorEscape& escape, uint8_t attribute) {
  const auto replace = [&attribute](uint8_t field, uint8_t bits, int value) {
    if (field != ColorEscape::kAbsent) attribute = (attribute & ~bits) | (value & bits);
  };
  replace(escape.background, kBackgroundBits, ColorOf(kBackgroundCodes, escape.background) << kBackgroundShift);
  replace(escape.foreground, kForegroundBits, ColorOf(kForegroundCodes, escape.foreground));
  replace(escape.intensity, kIntensityBit, escape.intensity << kIntensityShift);
  return attribute;
}

std::u16string StripColorEscapes(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  bool in_escape = false;
  for (; !text.empty(); text.remove_prefix(1)) {
    in_escape |= text.starts_with(kColorEscapeStart) || text.starts_with(kWrittenOutStart);
    if (!in_escape) plain += text.front();
    if (text.front() == kEscapeEnd) in_escape = false;
  }
  return plain;
}

void CopyLastColorEscape(std::u16string_view text, std::u16string& carry) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (const auto escape = ParseColorEscape(text)) carry = text.substr(0, escape->length);
  }
}

}  // namespace velk
