// What the string operators of IFR expressions compute, on plain text.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace velk::engine {

// MID: `length` characters from `position`, as far as there are any.
std::u16string_view Middle(std::u16string_view text, uint64_t position, uint64_t length);

// TOKEN: the piece with this index between delimiters, or nothing.
std::u16string_view Token(std::u16string_view text, std::u16string_view delimiter, uint64_t index);

// FIND: the index of `wanted` from `start` on, or all bits set. Format 1 ignores ASCII case.
Result<uint64_t> Find(std::u16string text, std::u16string wanted, uint64_t start, uint8_t format);

// SPAN: the first index from `start` on whose character lies inside (flags 0) or outside (flags 1) one of the pairs of
// `ranges`, or the length.
Result<uint64_t> Span(std::u16string_view text, std::u16string_view ranges, uint64_t start, uint8_t flags);

// TO_UINT: the hexadecimal digits after the first "0x"; any other text, a decimal one too, is 0.
uint64_t TextToNumber(std::u16string text);

// TO_STRING.
Result<std::u16string> NumberToText(uint64_t number, uint8_t format);

}  // namespace velk::engine
