/*
 * Passes configuration strings, which are NAME=value elements joined by '&', to the driver whose
 * device path they name, and converts between such strings and a block of bytes. ExtractConfig and
 * RouteConfig find the driver through DriverFor and leave the rest to it. BlockToConfig and
 * ConfigToBlock need no driver: they walk the elements from left to right and apply the latest
 * OFFSET and WIDTH. All four set progress to the start of the string first, where an early error
 * leaves it.
 */
#include "simulator/hii/config_routing.h"

#include <ranges>

#include "base/format.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "simulator/handles.h"
#include "simulator/hii/database.h"

namespace velk::sim {
namespace {

using Protocol = const efi::HiiConfigRoutingProtocol;

// The views point into the string that was split, which must outlive the element.
struct Element {
  std::u16string_view text;
  std::u16string_view name;
  std::u16string_view value;
};

std::vector<Element> ElementsOf(std::u16string_view configuration) {
  std::vector<Element> elements;
  for (const auto piece : std::views::split(configuration, u'&')) {
    const std::u16string_view text{piece};
    const size_t equals = text.find(u'=');
    // Only the first '=' divides, so "A=b=c" has the value "b=c". A piece without one is all name,
    // with an empty value.
    elements.emplace_back(text, text.substr(0, equals), equals == text.npos ? u"" : text.substr(equals + 1));
  }
  return elements;
}

template <typename Range>
std::u16string Hex(Range&& bytes) {
  // Each byte gives two digits in lower case, in the order of the range; a caller that wants a
  // number reverses the bytes first.
  std::u16string text;
  for (const std::byte byte : bytes) text += Format(u"%02x", std::to_integer<uint8_t>(byte));
  return text;
}

// OFFSET and WIDTH are hexadecimal, so "10" means 16.
Result<size_t> NumberOf(const Element& element) {
  const auto number = ParseUnsigned(element.value, kHexadecimal);
  if (!number) return Status::kInvalidParameter;
  return *number;
}

// The digits are one number, most significant first.
Status DecodeValue(std::u16string_view digits, MutableBytes value) {
  // Pairs are taken from the end, so the lowest byte is filled first and missing digits count as
  // 0: "123" in three bytes becomes 23 01 00.
  for (std::byte& byte : value) {
    const size_t count = std::min<size_t>(digits.size(), 2);
    const auto number = count == 0 ? 0 : ParseUnsigned(digits.substr(digits.size() - count), kHexadecimal);
    if (!number) return Status::kInvalidParameter;
    byte = static_cast<std::byte>(*number);
    digits.remove_suffix(count);
  }
  return Status::kSuccess;
}

Result<efi::HiiConfigAccessProtocol*> DriverFor(const char16_t* configuration) {
  const std::vector<Element> elements = ElementsOf(ViewOf(configuration));
  // The three header elements must come first and in this order. The values of GUID and NAME are
  // not compared; PATH alone chooses the driver.
  if (elements.size() < 3 || elements[0].name != u"GUID" || elements[1].name != u"NAME" || elements[2].name != u"PATH")
    return Status::kInvalidParameter;
  for (efi::Handle driver : HiiDatabase::Current().Drivers()) {
    const auto path = DevicePath::OfHandle(driver);
    // The path is spelled out byte by byte in memory order, not reversed as a VALUE is. Either
    // case of the digits will do.
    if (path && EqualIgnoringAsciiCase(Hex(path->bytes()), elements[2].value))
      return HandleProtocol<efi::HiiConfigAccessProtocol>(driver);
  }
  return Status::kNotFound;
}

// The routing keeps no configuration of its own: what there is lives in the drivers, which are asked one request at a
// time, and none of them offers alternative configurations.
Status EFIAPI ExportConfig(Protocol* /*self*/, char16_t** results) {
  if (!results) return Status::kInvalidParameter;
  *results = nullptr;
  return Status::kNotFound;
}

Status EFIAPI GetAltConfig(Protocol* /*self*/, const char16_t* response, const Guid*, const char16_t*, const void*,
                           const uint16_t*, char16_t** results) {
  if (!response || !results) return Status::kInvalidParameter;
  *results = nullptr;
  return Status::kNotFound;
}

}  // namespace

ConfigRouting::ConfigRouting()
    : protocol_{.ExtractConfig = kMethod<Protocol, &ConfigRouting::ExtractConfig>,
                .ExportConfig = ExportConfig,
                .RouteConfig = kMethod<Protocol, &ConfigRouting::RouteConfig>,
                .BlockToConfig = kMethod<Protocol, &ConfigRouting::BlockToConfig>,
                .ConfigToBlock = kMethod<Protocol, &ConfigRouting::ConfigToBlock>,
                .GetAltConfig = GetAltConfig} {
  Handles::Current().Install(protocol_);
}

Status ConfigRouting::ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results) {
  if (!progress || !results) return Status::kInvalidParameter;
  *progress = request;
  const auto* driver = TRY(DriverFor(request));
  // The driver gets its own interface as the first argument and may overwrite the progress that
  // was set above.
  return driver->ExtractConfig(driver, request, progress, results);
}

Status ConfigRouting::RouteConfig(const char16_t* configuration, const char16_t** progress) {
  if (!progress) return Status::kInvalidParameter;
  *progress = configuration;
  // Recorded before the driver is looked up, so calls that reach no driver are in the list too.
  routed.emplace_back(ViewOf(configuration));
  const auto* driver = TRY(DriverFor(configuration));
  return driver->RouteConfig(driver, configuration, progress);
}

// Repeats the request and adds a VALUE after each WIDTH. For the block 01 02 03 04,
// "OFFSET=1&WIDTH=2" becomes "OFFSET=1&WIDTH=2&VALUE=0302". *config is set only when the whole
// request has been converted, and is then the caller's to free.
Status ConfigRouting::BlockToConfig(const char16_t* request, const void* block, size_t size, char16_t** config,
                                    const char16_t** progress) {
  if (!request || !block || !config || !progress) return Status::kInvalidParameter;
  *progress = request;
  std::u16string response;
  size_t offset = 0;
  for (const Element& element : ElementsOf(request)) {
    response.append(response.empty() ? u"" : u"&").append(element.text);
    if (element.name == u"OFFSET") offset = TRY(NumberOf(element));
    if (element.name != u"WIDTH") continue;
    // A range that reaches beyond the block is an error here; it is not shortened.
    const auto value = Slice(BytesAt(block, size), offset, TRY(NumberOf(element)));
    if (!value) return Status::kDeviceError;
    response += u"&VALUE=" + Hex(std::views::reverse(*value));
  }
  *config = TRY(CopyTextToPool(response)).release();
  *progress = request + ViewOf(request).size();
  return Status::kSuccess;
}

Status ConfigRouting::ConfigToBlock(const char16_t* response, void* block, size_t* size, const char16_t** progress) {
  if (!response || !size || !progress) return Status::kInvalidParameter;
  *progress = response;
  // A null block counts as one of 0 bytes, so that a caller can ask for the size first.
  const MutableBytes bytes = MutableBytesAt(block, block ? *size : 0);
  size_t offset = 0;
  size_t width = 0;
  size_t needed = 0;
  for (const Element& element : ElementsOf(response)) {
    if (element.name == u"OFFSET") offset = TRY(NumberOf(element));
    if (element.name == u"WIDTH") width = TRY(NumberOf(element));
    if (element.name != u"VALUE") continue;
    // "OFFSET=4&WIDTH=2&VALUE=0102" needs 6 bytes. A block of 8 gets 02 01 at offset 4 and the
    // size 5; a block of 4 gets kBufferTooSmall and the size 6.
    needed = std::max(needed, offset + width);
    // A value that does not fit is skipped without ending the walk, so the needed size covers the
    // whole response. Values that do fit are written even when the block turns out too short.
    if (const auto value = Slice(bytes, offset, width)) TRY(DecodeValue(element.value, *value));
  }
  *progress = response + ViewOf(response).size();
  // Success tells the index of the last byte written, a short block the size that it needs.
  *size = needed > bytes.size() ? needed : needed - 1;
  return needed > bytes.size() ? Status::kBufferTooSmall : Status::kSuccess;
}

}  // namespace velk::sim
