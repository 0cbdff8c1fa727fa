#include "gui/widgets/base/values.h"

#include <algorithm>
#include <climits>

#include "base/format.h"
#include "base/text.h"

namespace velk::gui {
namespace {

constexpr uint64_t kLargestSigned = INT64_MAX;

std::optional<std::u16string> TimeToText(Bytes value, ValueType type) {
  const auto time = ReadAt<efi::Time>(value, 0);
  if (!time) return std::nullopt;
  if (type == VALUE_DATE) return Format(u"%02d/%02d/%04d", time->month, time->day, time->year);
  if (type == VALUE_TIME) return Format(u"%02d:%02d:%02d", time->hour, time->minute, time->second);
  return Format(u"%02d:%02d", time->hour, time->minute);
}

std::optional<uint64_t> ParseDigits(std::u16string_view digits, unsigned base) {
  return digits.empty() ? 0 : ParseUnsigned(digits, base);
}

std::optional<uint64_t> ParseDecimal(std::u16string_view text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  const auto magnitude = ParseDigits({text.begin(), std::ranges::find_if_not(text, IsAsciiDigit)}, kDecimal);
  const uint64_t largest = is_signed ? kLargestSigned + (negative ? 1 : 0) : (negative ? 0 : UINT64_MAX);
  if (!magnitude || *magnitude > largest) return std::nullopt;
  return negative ? 0 - *magnitude : *magnitude;
}

}  // namespace

uint64_t LoadTypedInteger(Bytes value, ValueType type) {
  const size_t size = NumericSize(type);
  const uint64_t bits = LoadUnsigned(value.first(std::min(size, value.size())));
  if (!IsSignedType(type)) return bits;
  const uint64_t sign = uint64_t{1} << (size * CHAR_BIT - 1);
  return (bits ^ sign) - sign;
}

std::u16string NumberToText(uint64_t number, ValueType type, DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kSignedDecimal:
    case DisplayMode::kUnsignedDecimal:
      return IsSignedType(type) ? Format(u"%d", static_cast<int64_t>(number)) : Format(u"%d", number);
    case DisplayMode::kHexadecimal:
      return Format(u"%X", number);
  }
  return {};
}

std::optional<std::u16string> ValueToText(Bytes value, ValueType type, DisplayMode mode) {
  if (IsNumericType(type)) return NumberToText(LoadTypedInteger(value, type), type, mode);
  switch (type) {
    case VALUE_STRING:
    case VALUE_STRING_2:
    case VALUE_STRING_3:
    case VALUE_PASSWORD:
      return TextFromBytes(value);
    case VALUE_BOOLEAN:
      return LoadTypedInteger(value, VALUE_UINT8) != 0 ? u"1" : u"0";
    case VALUE_DATE:
    case VALUE_TIME:
    case VALUE_TIME_HM:
      return TimeToText(value, type);
    default:
      return std::nullopt;
  }
}

std::optional<uint64_t> TextToValue(std::u16string_view text, ValueType type, DisplayMode mode) {
  if (!IsNumericType(type)) return std::nullopt;
  const bool is_decimal = mode == DisplayMode::kSignedDecimal || mode == DisplayMode::kUnsignedDecimal;
  return is_decimal ? ParseDecimal(text, IsSignedType(type)) : ParseDigits(text, kHexadecimal);
}

size_t CountValueDigits(uint64_t number, ValueType type, DisplayMode mode) {
  return number == 0 ? 0 : NumberToText(number, type, mode).size();
}

}  // namespace velk::gui
