// The typed values that widgets show, what goes with them, and their way to and from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/bytes.h"

namespace velk::gui {

// How the bytes of a value are read. Texts are UTF-16, with or without a terminator; dates and times are `efi::Time`.
enum ValueType : uint8_t {
  VALUE_NONE = 0,
  VALUE_UINT8 = 101,
  VALUE_UINT16 = 102,
  VALUE_UINT32 = 103,
  VALUE_UINT64 = 104,
  VALUE_STRING = 105,
  // To a list box or a pop-up selection, the value is the 16-bit index of the option with that text.
  VALUE_STRING_2 = 106,
  VALUE_BOOLEAN = 107,
  VALUE_DATE = 108,
  VALUE_TIME = 109,
  VALUE_INT8 = 110,
  VALUE_INT16 = 111,
  VALUE_INT32 = 112,
  VALUE_INT64 = 113,
  VALUE_PASSWORD = 114,
  VALUE_STRING_3 = 115,
  VALUE_TIME_HM = 116,
};

constexpr bool IsSignedType(ValueType type) { return type >= VALUE_INT8 && type <= VALUE_INT64; }
constexpr bool IsNumericType(ValueType type) {
  return IsSignedType(type) || (type >= VALUE_UINT8 && type <= VALUE_UINT64);
}
// In bytes; 0 for a type that is no number.
constexpr size_t NumericSize(ValueType type) {
  return IsNumericType(type) ? size_t{1} << (type - (IsSignedType(type) ? VALUE_INT8 : VALUE_UINT8)) : 0;
}

enum class DisplayMode : uint8_t { kSignedDecimal = 0x00, kUnsignedDecimal = 0x10, kHexadecimal = 0x20 };

// In characters.
struct TextLimits {
  size_t minimum_length = 0;
  size_t maximum_length = 0;

  bool operator==(const TextLimits&) const = default;
};

// An option without a text has an empty one.
struct OptionList {
  std::vector<std::u16string> options;

  bool operator==(const OptionList&) const = default;
};

// Here and below, a number of a signed type is held sign-extended to 64 bits. The step is never negative.
struct NumericLimits {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  DisplayMode display = DisplayMode::kSignedDecimal;

  bool operator==(const NumericLimits&) const = default;
};

using ValueRecord = std::variant<std::monostate, TextLimits, OptionList, NumericLimits>;

// 0 for a type that is no number. Bytes that are missing count as 0.
uint64_t LoadTypedInteger(Bytes value, ValueType type);

// The type decides whether a decimal text has a sign. A negative number has 16 hexadecimal digits.
std::u16string NumberToText(uint64_t number, ValueType type, DisplayMode mode);
// Nothing for VALUE_NONE, and for a date or a time that is too short.
std::optional<std::u16string> ValueToText(Bytes value, ValueType type, DisplayMode mode = DisplayMode::kSignedDecimal);

// The number in `text`, not yet narrowed to the type; an empty text is 0. A decimal reading ends at the first character
// that is no digit, a hexadecimal one fails there. Nothing, too, for a type that is no number and beyond 64 bits.
std::optional<uint64_t> TextToValue(std::u16string_view text, ValueType type, DisplayMode mode);

// The length of the number's text, except that 0 has no digits.
size_t CountValueDigits(uint64_t number, ValueType type, DisplayMode mode);

}  // namespace velk::gui
