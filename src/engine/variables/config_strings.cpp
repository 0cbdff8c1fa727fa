#include "engine/variables/config_strings.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "base/format.h"
#include "base/text.h"

namespace velk::engine {
namespace {

constexpr std::u16string_view kGuidKey = u"GUID=";
constexpr std::u16string_view kNameKey = u"&NAME=";
constexpr std::u16string_view kPathKey = u"&PATH=";
constexpr std::u16string_view kOffsetKey = u"&OFFSET=";
constexpr std::u16string_view kWidthKey = u"&WIDTH=";
constexpr std::u16string_view kValueKey = u"&VALUE=";

constexpr size_t kBitsPerDigit = 4;
constexpr size_t kDigitsPerByte = 2;
constexpr size_t kDigitsPerCharacter = kDigitsPerByte * sizeof(char16_t);

// A wider name/value setting is a text.
constexpr size_t kWidestNumber = sizeof(uint64_t);

void AppendHexText(std::u16string& text, Bytes characters, std::u16string_view digits) {
  for (size_t at = 0; Fits(at, sizeof(char16_t), characters.size()); at += sizeof(char16_t)) {
    if (AllZero(characters.subspan(at))) return;
    AppendHexNumber(text, characters.subspan(at, sizeof(char16_t)), digits);
  }
}

std::u16string_view LeadingHexDigits(std::u16string_view text) {
  const auto end = std::ranges::find_if(text, [](char16_t digit) { return !DigitValue(digit, kHexadecimal); });
  return {text.begin(), end};
}

// Fills all of `number`, which takes the least significant digits.
void DecodeHexNumber(std::u16string_view digits, MutableBytes number) {
  std::ranges::fill(number, std::byte{0});
  const size_t count = std::min(digits.size(), number.size() * kDigitsPerByte);
  for (size_t place = 0; place < count; ++place) {
    const unsigned value = *DigitValue(digits[digits.size() - 1 - place], kHexadecimal);
    number[place / kDigitsPerByte] |= static_cast<std::byte>(value << (place % kDigitsPerByte * kBitsPerDigit));
  }
}

void DecodeHexText(std::u16string_view digits, MutableBytes characters) {
  const size_t count = std::min(digits.size() / kDigitsPerCharacter, characters.size() / sizeof(char16_t));
  for (size_t index = 0; index < count; ++index) {
    DecodeHexNumber(digits.substr(index * kDigitsPerCharacter, kDigitsPerCharacter),
                    characters.subspan(index * sizeof(char16_t), sizeof(char16_t)));
  }
}

// What follows the first occurrence of `key`.
Result<std::u16string_view> After(std::u16string_view text, std::u16string_view key) {
  const size_t at = text.find(key);
  if (at == text.npos) return Status::kNotFound;
  return text.substr(at + key.size());
}

// Takes `key` and the digits behind it off the front of `text`.
Result<std::u16string_view> TakeDigits(std::u16string_view& text, std::u16string_view key) {
  if (!text.starts_with(key)) return Status::kInvalidParameter;
  const std::u16string_view digits = LeadingHexDigits(text.substr(key.size()));
  if (digits.empty()) return Status::kInvalidParameter;
  text.remove_prefix(key.size() + digits.size());
  return digits;
}

Result<size_t> TakeNumber(std::u16string_view& text, std::u16string_view key) {
  const std::optional<uint64_t> number = ParseUnsigned(TRY(TakeDigits(text, key)), kHexadecimal);
  if (!number) return Status::kInvalidParameter;
  return *number;
}

Status ApplyBlock(MutableBytes variable, std::u16string_view& text) {
  const size_t offset = TRY(TakeNumber(text, kOffsetKey));
  const size_t width = TRY(TakeNumber(text, kWidthKey));
  const std::u16string_view digits = TRY(TakeDigits(text, kValueKey));
  if (!Fits(offset, width, variable.size())) return Status::kInvalidParameter;
  DecodeHexNumber(digits, variable.subspan(offset, width));
  return Status::kSuccess;
}

}  // namespace

std::u16string BuildConfigHeader(const efi::Guid& guid, std::u16string_view name, Bytes device_path) {
  std::u16string header{kGuidKey};
  AppendHexBytes(header, BytesOf(guid), kLowerHexDigits);
  AppendHexText(header += kNameKey, TextBytes(name), kLowerHexDigits);
  AppendHexBytes(header += kPathKey, device_path, kLowerHexDigits);
  return header;
}

void AppendOffsetWidth(std::u16string& text, size_t offset, size_t width) {
  text += Format(u"%s%x%s%x", kOffsetKey, offset, kWidthKey, width);
}

void AppendBufferValue(std::u16string& text, Bytes data) { AppendHexNumber(text += kValueKey, data, kUpperHexDigits); }

void AppendNamedValue(std::u16string& text, std::u16string_view name, Bytes data) {
  text += Format(u"&%s=", name);
  if (data.size() <= kWidestNumber) {
    AppendHexNumber(text, data, kUpperHexDigits);
  } else {
    AppendHexText(text, data, kUpperHexDigits);
  }
  text += u'&';
}

Status CheckConfigResponse(std::u16string_view response, ConfigStorage storage) {
  if (!response.starts_with(kGuidKey)) return Status::kNotFound;
  for (const auto key : {kNameKey, kPathKey}) response = TRY(After(response, key));
  if (storage == ConfigStorage::kNameValue) return Status::kSuccess;
  for (const auto key : {kOffsetKey, kWidthKey, kValueKey}) response = TRY(After(response, key));
  return Status::kSuccess;
}

Result<Buffer> DecodeBufferResponse(std::u16string_view response, size_t width) {
  TRY(CheckConfigResponse(response, ConfigStorage::kBuffer));
  Buffer value = TRY(Buffer::Allocate(width));
  DecodeHexNumber(LeadingHexDigits(TRY(After(response, kValueKey))), value);
  return value;
}

Result<Buffer> DecodeNamedResponse(std::u16string_view response, std::u16string_view name, size_t width) {
  TRY(CheckConfigResponse(response, ConfigStorage::kNameValue));
  const std::u16string_view settings = TRY(After(response, kPathKey));
  const std::u16string_view digits = LeadingHexDigits(TRY(After(settings, Format(u"&%s=", name))));
  Buffer value = TRY(Buffer::Allocate(width));
  if (width <= kWidestNumber) {
    DecodeHexNumber(digits, value);
  } else {
    DecodeHexText(digits, value);
  }
  return value;
}

Status ParseBrowserResults(MutableBytes variable, std::u16string_view text) {
  Buffer changed = TRY(Buffer::CopyOf(variable));
  text.remove_prefix(std::min(text.find(kOffsetKey), text.size()));
  do {
    TRY(ApplyBlock(changed, text));
  } while (text.starts_with(kOffsetKey));
  CopyBytes(variable, changed);
  return Status::kSuccess;
}

}  // namespace velk::engine
