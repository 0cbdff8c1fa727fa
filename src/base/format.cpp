#include "base/format.h"

#include <algorithm>

namespace velk {
namespace {

constexpr std::u16string_view kConversionKinds = u"sacdxXgr";
constexpr size_t kWidestField = 256;

// By code; the gaps are codes that UEFI does not assign.
constexpr std::array kErrorNames = {"",
                                    "Load Error",
                                    "Invalid Parameter",
                                    "Unsupported",
                                    "Bad Buffer Size",
                                    "Buffer Too Small",
                                    "Not Ready",
                                    "Device Error",
                                    "Write Protected",
                                    "Out of Resources",
                                    "Volume Corrupt",
                                    "Volume Full",
                                    "No Media",
                                    "Media Changed",
                                    "Not Found",
                                    "Access Denied",
                                    "No Response",
                                    "No Mapping",
                                    "Time Out",
                                    "Not Started",
                                    "Already Started",
                                    "Aborted",
                                    "ICMP Error",
                                    "TFTP Error",
                                    "Protocol Error",
                                    "Incompatible Version",
                                    "Security Violation",
                                    "CRC Error",
                                    "End of Media",
                                    "",
                                    "",
                                    "End of File",
                                    "Invalid Language",
                                    "Compromised Data"};
constexpr std::array kWarningNames = {"Success", "Warning Unknown Glyph", "Warning Delete Failure",
                                      "Warning Write Failure", "Warning Buffer Too Small"};

struct Conversion {
  bool left_aligned = false;
  bool zero_padded = false;
  size_t width = 0;
  char16_t kind = 0;
};

bool Consume(std::u16string_view& text, char16_t character) {
  if (!text.starts_with(character)) return false;
  text.remove_prefix(1);
  return true;
}

// Reads what follows a per cent sign, and consumes it only when it is a conversion.
std::optional<Conversion> ConsumeConversion(std::u16string_view& format) {
  std::u16string_view rest = format;
  Conversion conversion{.left_aligned = Consume(rest, u'-'), .zero_padded = Consume(rest, u'0')};
  for (; !rest.empty() && IsAsciiDigit(rest[0]); rest.remove_prefix(1)) {
    conversion.width = std::min(conversion.width * kDecimal + (rest[0] - u'0'), kWidestField);
  }
  while (Consume(rest, u'l')) {
  }
  if (rest.empty() || !kConversionKinds.contains(rest[0])) return std::nullopt;
  conversion.kind = rest[0];
  format = rest.substr(1);
  return conversion;
}

std::u16string Digits(uint64_t value, unsigned base, std::u16string_view alphabet) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), alphabet[value % base]);
    value /= base;
  } while (value != 0);
  return digits;
}

std::u16string Render(const FormatArgument::Integer& number, char16_t kind) {
  if (kind == u'c') return std::u16string(1, static_cast<char16_t>(number.bits));
  if (kind == u'x' || kind == u'X')
    return Digits(number.bits, kHexadecimal, kind == u'x' ? kLowerHexDigits : kUpperHexDigits);
  return (number.negative ? u"-" : u"") + Digits(number.magnitude, kDecimal, kLowerHexDigits);
}

std::u16string Render(std::u16string_view text, char16_t) { return std::u16string{text}; }

std::u16string Render(std::string_view ascii, char16_t) { return Widen(ascii); }

std::u16string Render(const Guid& guid, char16_t) {
  const auto& [a, b, c, d, e, f, g, h] = guid.data4;
  return Format(u"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.data1, guid.data2, guid.data3, a, b, c, d, e,
                f, g, h);
}

std::u16string Render(Status status, char16_t) {
  const uint64_t code = std::to_underlying(status) & ~efi::kErrorBit;
  const auto names = Failed(status) ? std::span<const char* const>{kErrorNames} : kWarningNames;
  if (code < names.size() && *names[code] != 0) return Widen(names[code]);
  return Format(u"%X", std::to_underlying(status));
}

std::u16string Pad(std::u16string field, const Conversion& conversion) {
  const size_t missing = conversion.width - std::min(conversion.width, field.size());
  if (conversion.left_aligned) return field.append(missing, u' ');
  if (conversion.zero_padded) return field.insert(field.starts_with(u'-') ? 1 : 0, missing, u'0');
  return field.insert(0, missing, u' ');
}

std::u16string Convert(const FormatArgument& argument, const Conversion& conversion) {
  return Pad(std::visit([&](const auto& value) { return Render(value, conversion.kind); }, argument.value()),
             conversion);
}

}  // namespace

std::u16string FormatList(std::u16string_view format, std::span<const FormatArgument> arguments) {
  std::u16string text;
  auto argument = arguments.begin();
  while (!format.empty()) {
    const char16_t character = format[0];
    format.remove_prefix(1);
    const bool converts = character == u'%' && !Consume(format, u'%') && argument != arguments.end();
    if (const auto conversion = converts ? ConsumeConversion(format) : std::nullopt) {
      text += Convert(*argument++, *conversion);
    } else {
      text += character;
    }
  }
  return text;
}

}  // namespace velk
