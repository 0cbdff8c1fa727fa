// The text of UEFI configuration strings, in which the engine and other drivers exchange variables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/buffer.h"
#include "base/status.h"
#include "uefi/types.h"

namespace velk::engine {

// "GUID=...&NAME=...&PATH=..."
std::u16string BuildConfigHeader(const efi::Guid& guid, std::u16string_view name, Bytes device_path);

void AppendOffsetWidth(std::u16string& text, size_t offset, size_t width);
void AppendBufferValue(std::u16string& text, Bytes data);
void AppendNamedValue(std::u16string& text, std::u16string_view name, Bytes data);

enum class ConfigStorage : bool { kBuffer, kNameValue };

// kNotFound unless the response has all the pieces of its kind of storage, in order.
Status CheckConfigResponse(std::u16string_view response, ConfigStorage storage);

// The value of a response, cut or zero-extended to exactly `width` bytes.
Result<Buffer> DecodeBufferResponse(std::u16string_view response, size_t width);
Result<Buffer> DecodeNamedResponse(std::u16string_view response, std::u16string_view name, size_t width);

// Applies every OFFSET, WIDTH and VALUE block of `text` to `variable`; a block that is malformed or lies outside it
// fails the whole text and changes nothing.
Status ParseBrowserResults(MutableBytes variable, std::u16string_view text);

}  // namespace velk::engine
