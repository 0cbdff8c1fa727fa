#include "board/setup/stores.h"

#include "embedded/manufacturing_defaults.h"
#include "embedded/standard_defaults.h"
#include "platform/default_variables.h"
#include "resources/board_stores.h"

namespace velk::board {
namespace {

// Settings of the right size are kept, under the attributes that saving them uses.
Status CreateUnlessPresent(const Store& store) {
  uint32_t attributes = 0;
  const auto stored = ReadVariable(store.variable, &attributes);
  const bool fits = stored && stored->size() == store.size;
  if (fits && attributes == store.attributes) return Status::kSuccess;
  return RewriteVariable(store.variable, store.attributes, fits ? Bytes{*stored} : std::as_bytes(store.first_content));
}

// They are volatile so that they always belong to the firmware that is running.
Status PublishDefaultStores() {
  TRY(RewriteVariable({u"StdDefaults", kDefaultStoresGuid}, efi::kVolatileBootOnly, embedded::StandardDefaults()));
  return RewriteVariable({u"MfgDefaults", kDefaultStoresGuid}, efi::kVolatileBootOnly,
                         embedded::ManufacturingDefaults());
}

}  // namespace

std::span<const Store> Stores() { return kStores; }

Status CreateVariables() {
  for (const Store& store : kStores) {
    if (!store.first_content.empty()) TRY(CreateUnlessPresent(store));
  }
  return PublishDefaultStores();
}

Result<Buffer> ReadStore(const Store& store) {
  auto stored = ReadVariable(store.variable);
  if (stored.status() == Status::kNotFound) return Buffer::Allocate(store.size);
  Buffer content = TRY(std::move(stored));
  TRY(content.Resize(store.size));
  return content;
}

Result<uint64_t> ReadSetting(const Place& place) {
  const Buffer content = TRY(ReadVariable(place.variable));
  return LoadUnsigned(TRY(Slice(content.bytes(), place.offset, place.width)));
}

}  // namespace velk::board
