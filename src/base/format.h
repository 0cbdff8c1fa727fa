// Formatted printing into UTF-16 text. Arguments carry their types, so no format, not even one that comes from another
// driver's strings, can read what was not passed.
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/status.h"
#include "base/text.h"
#include "uefi/types.h"

namespace velk {

class FormatArgument {
 public:
  struct Integer {
    uint64_t bits;  // In the width of the argument's type: what %x shows.
    uint64_t magnitude;
    bool negative;
  };
  using Value = std::variant<Integer, std::u16string_view, std::string_view, Guid, Status>;

  template <std::integral T>
  FormatArgument(T value) : value_(IntegerOf(value)) {}
  FormatArgument(const char16_t* text) : value_(ViewOf(text)) {}
  FormatArgument(std::u16string_view text) : value_(text) {}
  FormatArgument(const std::u16string& text) : value_(std::u16string_view{text}) {}
  FormatArgument(const char* ascii) : value_(std::string_view{ascii ? ascii : ""}) {}
  FormatArgument(std::string_view ascii) : value_(ascii) {}
  FormatArgument(const std::string& ascii) : value_(std::string_view{ascii}) {}
  FormatArgument(const Guid& guid) : value_(guid) {}
  FormatArgument(Status status) : value_(status) {}

  const Value& value() const { return value_; }

 private:
  template <std::integral T>
  static Integer IntegerOf(T value) {
    // Through the widest type of the same signedness, so that a negative value of any width is sign-extended.
    const auto wide =
        static_cast<uint64_t>(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(value));
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) return {static_cast<std::make_unsigned_t<T>>(value), 0 - wide, true};
    }
    return {wide, wide, false};
  }

  Value value_;
};

std::u16string FormatList(std::u16string_view format, std::span<const FormatArgument> arguments);

// Conversions are %[-][0][width][l]kind, with the kinds s (text), a (ASCII), c, d, x and X (lower- and upper-case
// digits), g (GUID) and r (status name); %% is a per cent sign. Any other sequence, and a conversion that has no
// argument left, stands as it is.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  return FormatList(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

}  // namespace velk
