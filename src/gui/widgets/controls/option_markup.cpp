#include "gui/widgets/controls/option_markup.h"

#include "base/text.h"

namespace velk::gui {
namespace {

struct Field {
  size_t position;
  size_t digits;
};

constexpr Field kTextLength{4, 2};

// Anything but a digit or a capital from A to F counts as 0.
uint32_t ReadHex(std::u16string_view option, Field field) {
  uint32_t value = 0;
  for (const char16_t digit : option.substr(field.position, field.digits))
    value = value * kHexadecimal + (IsAsciiLower(digit) ? 0 : DigitValue(digit, kHexadecimal).value_or(0));
  return value;
}

}  // namespace

std::optional<ColouredOption> ParseColouredOption(std::u16string_view option) {
  constexpr Field kTextColour{7, 8};
  constexpr Field kBackground{16, 8};
  constexpr size_t kText = 25;
  if (option.size() < kText || !option.starts_with(u"[:C")) return std::nullopt;
  return ColouredOption{option.substr(kText, ReadHex(option, kTextLength)), ReadHex(option, kTextColour),
                        ReadHex(option, kBackground)};
}

std::optional<StatusOption> ParseStatusOption(std::u16string_view option) {
  constexpr size_t kOverrideLetter = 2;
  constexpr size_t kColourLetter = 7;
  constexpr size_t kText = 13;
  constexpr graphics::Colour kRed = 0xFFFF0037;
  if (option.size() < kText || !option.starts_with(u"[:") || option[kText - 1] != u']') return std::nullopt;
  return StatusOption{option[kOverrideLetter] != u'N', option.substr(kText, ReadHex(option, kTextLength)),
                      option[kColourLetter] == u'R' ? kRed : graphics::kWhite};
}

}  // namespace velk::gui
