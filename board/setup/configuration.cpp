#include "board/setup/configuration.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "board/setup/stores.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/hii.h"

namespace velk::board {
namespace {

// How every configuration string about `store` begins.
std::u16string HeaderStart(const Store& store) {
  std::u16string header = u"GUID=";
  AppendHexBytes(header, BytesOf(store.variable.vendor), kLowerHexDigits);
  header += u"&NAME=";
  for (const char16_t character : store.variable.name) AppendHexNumber(header, BytesOf(character), kLowerHexDigits);
  return header + u"&PATH=";
}

Result<const Store*> FindStore(auto matches) {
  const auto store = std::ranges::find_if(Stores(), matches);
  if (store == Stores().end()) return Status::kNotFound;
  return &*store;
}

Result<const Store*> AddressedStore(std::u16string_view text) {
  return FindStore([text](const Store& store) {
    const std::u16string start = HeaderStart(store);
    return EqualIgnoringAsciiCase(text.substr(0, start.size()), start);
  });
}

std::u16string WholeRange(const Store& store) { return Format(u"&OFFSET=0&WIDTH=%x", store.size); }

Result<PoolPtr<char16_t>> Encode(const std::u16string& request, Bytes content) {
  auto* routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
  PoolPtr<char16_t> response;
  const char16_t* progress = nullptr;
  TRY(routing->BlockToConfig(routing, request.c_str(), content.data(), content.size(), std::out_ptr(response),
                             &progress));
  return response;
}

// The stored content of `store` with the values of `response` laid over it.
Result<Buffer> Decode(const Store& store, const char16_t* response, const char16_t** progress) {
  auto* routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
  Buffer content = TRY(ReadStore(store));
  size_t size = content.size();
  TRY(routing->ConfigToBlock(routing, response, content.data(), &size, progress));
  return content;
}

// A browser exchanges strings without their header, while the routing protocol wants one, if only with an empty path.
std::u16string StandInHeader(const Store& store) { return HeaderStart(store) + u"00"; }

Status CallBrowser(const Store& store, size_t* size, void* text, bool retrieve) {
  auto* browser = TRY(LocateProtocol<efi::FormBrowser2Protocol>());
  const std::u16string name{store.variable.name};
  return browser->BrowserCallback(browser, size, static_cast<char16_t*>(text), retrieve, &store.variable.vendor,
                                  name.c_str());
}

Result<Buffer> ReadEdited(const Store& store) {
  const Buffer values = TRY(ReadSized([&](size_t* size, void* text) { return CallBrowser(store, size, text, true); }));
  const std::u16string response = StandInHeader(store) + u"&" + TextFromBytes(values);
  const char16_t* progress = nullptr;
  return Decode(store, response.c_str(), &progress);
}

Status WriteEdited(const Store& store, Bytes content) {
  const std::u16string header = StandInHeader(store);
  const auto response = TRY(Encode(header + WholeRange(store), content));
  std::u16string values{ViewOf(response.get()).substr(header.size() + 1)};
  size_t size = TerminatedBytesOf(values).size();
  return CallBrowser(store, &size, values.data(), false);
}

}  // namespace

Status ExtractConfiguration(const char16_t* request, const char16_t** progress, char16_t** results) {
  if (!progress || !results) return Status::kInvalidParameter;
  *progress = request;
  std::u16string wanted{ViewOf(request)};
  const Store& store = *TRY(AddressedStore(wanted));
  if (!wanted.contains(u"&OFFSET=")) wanted += WholeRange(store);
  *results = TRY(Encode(wanted, TRY(ReadStore(store)))).release();
  *progress = request + ViewOf(request).size();
  return Status::kSuccess;
}

Status RouteConfiguration(const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return Status::kInvalidParameter;
  *progress = configuration;
  const Store& store = *TRY(AddressedStore(configuration));
  if (!store.is_saved) return Status::kWriteProtected;
  return WriteVariable(store.variable, store.attributes, TRY(Decode(store, configuration, progress)));
}

Status EditSetting(const Place& place, uint64_t value) {
  const Store& store = *TRY(FindStore([&](const Store& other) { return other.variable == place.variable; }));
  Buffer content = TRY(ReadEdited(store));
  StoreUnsigned(TRY(Slice(content.bytes(), place.offset, place.width)), value);
  return WriteEdited(store, content);
}

}  // namespace velk::board
