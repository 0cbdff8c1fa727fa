#include "engine/variables/defaults.h"

#include "engine/engine_state.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/variables/default_orders.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/default_variables.h"

namespace velk::engine {
namespace {

constexpr VariableId kStandardStore{u"StdDefaults", kDefaultStoresGuid};
constexpr VariableId kManufacturingStore{u"MfgDefaults", kDefaultStoresGuid};

VariablesState& State() { return Engine().variables; }

bool TakesControlDefaults(uint32_t index) {
  return index != kLanguageVariable && index != kBootOrderVariable && index != kLegacyOrderVariable;
}

std::optional<ValuePlace> PlaceOfControlDefaults(const ControlRecord& control) {
  const std::optional<ValuePlace> place = PlaceOfDefault(control);
  return place && TakesControlDefaults(place->variable) ? place : std::nullopt;
}

Status LayDefault(VariableImages& images, const ControlRecord& control, const ValuePlace& place, Bytes value) {
  if (value.empty()) return Status::kSuccess;
  const StoredDefault stored = TRY(StoredFormOfDefault(control, value, place.width));
  return AccessCacheEntry(kCacheWrite, images, place.variable, place.offset, stored);
}

Status LayControlDefaults(const PageRecord& page) {
  for (const ControlRecord& control : page.controls) {
    const std::optional<ValuePlace> place = PlaceOfControlDefaults(control);
    if (!place) continue;
    TRY(LayDefault(State().manufacturing_defaults, control, *place, control.manufacturing_default));
    TRY(LayDefault(State().standard_defaults, control, *place, control.standard_default));
  }
  return Status::kSuccess;
}

Status ReadDefaultsStoreEntry(uint32_t index, const NvarStore& store, VariableCacheEntry& entry) {
  const Bytes value = NvarGetVariable(store, Variables()[index].id()).value_or({});
  const bool both_hold_passwords =
      index == kPasswordVariable && value.size() > kPasswordSlotsSize && entry.size() > kPasswordSlotsSize;
  const size_t kept = both_hold_passwords ? kPasswordSlotsSize : 0;
  if (entry.size() < value.size()) TRY(entry.Resize(value.size()));
  CopyBytes(entry.bytes().subspan(kept), value.subspan(kept));
  return Status::kSuccess;
}

Status LayDefaultStore(VariableImages& images, const VariableId& store_variable) {
  const Buffer image = ReadVariable(store_variable).value_or({});
  const NvarStore store = NvarInitStore(image);
  for (uint32_t index = 0; index < VariableCount(); ++index) {
    TRY(ReadDefaultsStoreEntry(index, store, images.Entry(index)));
  }
  return Status::kSuccess;
}

Status ReadStoredValuesAsDefaults() {
  VariableImages stored;
  for (uint32_t index = 0; index < VariableCount(); ++index) stored.Entry(index) = ReadVariableByIndex(index);
  State().manufacturing_defaults = TRY(stored.Clone());
  State().standard_defaults = std::move(stored);
  return Status::kSuccess;
}

// A cache that does not exist is left that way, or it would pass for a complete one.
void AddStoredValue(VariableImages& images, uint32_t index, Bytes stored) {
  if (images.exists()) images.Entry(index) = Buffer::CopyOf(stored).value_or({});
}

}  // namespace

VariableImages& StdDefaultsCache() { return State().standard_defaults; }
VariableImages& MfgDefaultsCache() { return State().manufacturing_defaults; }

Status BuildDefaultsCaches() {
  TRY(ReadStoredValuesAsDefaults());
  for (const PageRecord& page : Pages()) {
    if (page.IsPresent()) TRY(LayControlDefaults(page));
  }
  TRY(LayDefaultStore(State().standard_defaults, kStandardStore));
  return LayDefaultStore(State().manufacturing_defaults, kManufacturingStore);
}

Status LoadDefaultsCaches() {
  TRY(BuildDefaultsCaches());
  for (const uint32_t order : {kBootOrderVariable, kLegacyOrderVariable, kDriverOrderVariable}) {
    State().manufacturing_defaults.Entry(order) = {};
    State().standard_defaults.Entry(order) = ReadDefaultOrder(order);
  }
  InvokeHook(HOOK_DEFAULTS_CACHED);
  return Status::kSuccess;
}

void GrowVariableCaches(uint32_t previous_count) {
  State().unstored_new_variables.clear();
  for (uint32_t index = previous_count; index < VariableCount(); ++index) {
    const Buffer stored = ReadVariableByIndex(index);
    if (stored.empty()) State().unstored_new_variables.insert(index);
    for (auto* images : {&VariableCache(), &State().standard_defaults, &State().manufacturing_defaults}) {
      AddStoredValue(*images, index, stored);
    }
  }
}

void StoreControlDefaults(const PageRecord& page, uint32_t previous_count) {
  if (State().standard_defaults.exists())
    Ignore(LayControlDefaults(page), "a control without a laid default keeps its value when defaults are loaded");
  if (!VariableCache().exists()) return;
  for (const ControlRecord& control : page.controls) {
    if (control.variable_index < previous_count || !State().unstored_new_variables.contains(control.variable_index))
      continue;
    if (const auto place = PlaceOfControlDefaults(control))
      Ignore(LayDefault(VariableCache(), control, *place, control.standard_default),
             "a new variable without its default starts from zeros");
  }
}

}  // namespace velk::engine
