// Feeds a driver's configuration text to every decoder, and checks that whatever the engine writes reads back.
#include "base/text.h"
#include "engine/variables/config_strings.h"

using namespace velk;
using namespace velk::engine;

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

void DecodeResponses(std::u16string_view text, size_t width) {
  if (const auto value = DecodeBufferResponse(text, width)) Require(value->size() == width);
  if (const auto value = DecodeNamedResponse(text, u"Name", width)) Require(value->size() == width);
  Buffer variable = *Buffer::Allocate(width);
  if (Failed(ParseBrowserResults(variable, text))) Require(AllZero(variable));
}

void RoundTrip(Bytes data) {
  std::u16string text = BuildConfigHeader({}, u"Name", {});
  AppendOffsetWidth(text, 0, data.size());
  AppendBufferValue(text, data);
  Require(SameBytes(*DecodeBufferResponse(text, data.size()), data));
}

}  // namespace

// The first byte is the variable's width, and each of the others one character.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DecodeResponses(std::u16string(data + 1, data + size), data[0]);
  RoundTrip(BytesAt(data, size));
  return 0;
}
