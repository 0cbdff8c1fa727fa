#include "engine/variables/variable_cache.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "engine/engine_state.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/language_table.h"
#include "engine/load_options.h"
#include "engine/startup_state.h"
#include "engine/text_setup.h"
#include "engine/variables/defaults.h"

namespace velk::engine {
namespace {

// The variables in which the pages keep counts and selections. Writing one is no change of a setting.
constexpr std::array<uint32_t, 20> kBookkeepingVariables{4,  9,  10, 11, 12, 13, 14, 15, 17, 18,
                                                         19, 20, 22, 24, 25, 26, 27, 28, 29, 30};

VariablesState& State() { return Engine().variables; }

bool SnapshotIsUsable() {
  return State().snapshot.count() == VariableCount() && GetStartupPhase() > STARTUP_PHASE_SETUP;
}

void TakeSnapshot() {
  FreeVariableSnapshot();
  for (uint32_t index = 0; index < VariableCount(); ++index) State().snapshot.Entry(index) = ReadVariableByIndex(index);
}

Status FillUnstoredVariables(VariableImages& images, const VariableImages& initial) {
  for (uint32_t index = 0; index < images.count(); ++index) {
    if (images.View(index).empty()) images.Entry(index) = TRY(Buffer::CopyOf(initial.View(index)));
  }
  return Status::kSuccess;
}

void MarkDisabledOrderEntries(VariableImages& images, LoadOptions& options) {
  for (const uint32_t order : {kBootOrderVariable, kDriverOrderVariable, kLegacyOrderVariable}) {
    if (!images.View(order).empty()) options.MarkDisabledEntries(order, images.Entry(order));
  }
}

Status EnsureCache() { return State().cache.exists() ? Status::kSuccess : BuildVariableCache(); }

uint16_t FirstWord(Bytes data) { return static_cast<uint16_t>(LoadUnsigned(data)); }

void ReplaceWithLanguageIndex(MutableBytes out) {
  const auto& languages = PlatformLanguageTable();
  const auto current =
      std::ranges::find(languages, AsciiFromBytes(State().cache.View(kLanguageVariable)), &PlatformLanguage::code);
  if (current != languages.end()) StoreUnsigned(out, static_cast<uint64_t>(current - languages.begin()));
}

Status CacheLanguage(uint16_t language) {
  if (language >= PlatformLanguageTable().size()) return Status::kInvalidParameter;
  const std::string& code = PlatformLanguageTable()[language].code;
  State().cache.Entry(kLanguageVariable) = TRY(Buffer::CopyOf(BytesAt(code.c_str(), code.size() + 1)));
  return Status::kSuccess;
}

Status ConvertListValueForCache(uint32_t index, size_t offset, Bytes data) {
  const OrderEdit edit = TRY(ConnectedLoadOptions()->EditOrder(index, offset, FirstWord(data)));
  return AccessCacheEntry(kCacheWrite, State().cache, index, edit.offset, edit.bytes);
}

Status WriteLanguageThrough() {
  ConnectedTextSetup().RequestRedraw();
  return WriteVariableByIndex(kLanguageVariable, State().cache.View(kLanguageVariable));
}

void NoteSettingChanged() {
  InvokeHook(HOOK_VALUE_CHANGED);
  State().setting_changed = true;
}

}  // namespace

VariableImages& VariableCache() { return State().cache; }

// The old cache stays until the new one is whole, so that a failure leaves the edits as they were.
Status BuildVariableCache(const VariableImages* initial) {
  if (VariableCount() == 0) return Status::kNotReady;
  if (State().cache.exists()) FreeVariableSnapshot();
  VariableImages built = TRY(SnapshotVariableImages());
  if (initial) TRY(FillUnstoredVariables(built, *initial));
  if (!built.View(kPasswordVariable).empty()) TRY(built.Entry(kPasswordVariable).Resize(kPasswordVariableSize));
  if (LoadOptions* options = ConnectedLoadOptions()) MarkDisabledOrderEntries(built, *options);
  State().cache = std::move(built);
  return Status::kSuccess;
}

void FreeVariableCache() {
  State().cache.Clear();
  FreeVariableSnapshot();
}

Result<VariableImages> SnapshotVariableImages() {
  if (SnapshotIsUsable()) {
    // The number of other drivers' pages changes without a save.
    RefreshCacheEntry(State().snapshot, kDynamicPageCountVariable);
  } else {
    TakeSnapshot();
  }
  return State().snapshot.Clone();
}

void FreeVariableSnapshot() { State().snapshot.Clear(); }

Status ReadCachedValue(uint32_t index, size_t offset, MutableBytes out, ValueSource source) {
  VariableImages& images =
      source == ValueSource::kCurrent && State().cache.exists() ? State().cache : StdDefaultsCache();
  if (!images.exists()) return Status::kNotReady;
  TRY(AccessCacheEntry(kCacheRead, images, index, offset, out));
  if (index == kLanguageVariable) ReplaceWithLanguageIndex(out);
  return Status::kSuccess;
}

Status WriteCacheEntryOnly(uint32_t index, size_t offset, Bytes data) {
  if (index >= VariableCount() || data.empty()) return Status::kInvalidParameter;
  TRY(EnsureCache());
  if (index == kLanguageVariable) return CacheLanguage(FirstWord(data));
  if (IsOrderVariable(index) && ConnectedLoadOptions()) return ConvertListValueForCache(index, offset, data);
  return AccessCacheEntry(kCacheWrite, State().cache, index, offset, data);
}

Status WriteCachedValue(uint32_t index, size_t offset, Bytes data) {
  TRY(WriteCacheEntryOnly(index, offset, data));
  const Status status = index == kLanguageVariable ? WriteLanguageThrough() : Status::kSuccess;
  if (!std::ranges::contains(kBookkeepingVariables, index)) NoteSettingChanged();
  return status;
}

void RefreshCachedVariable(uint32_t index) {
  if (Succeeded(EnsureCache())) RefreshCacheEntry(State().cache, index);
}

Buffer CopyCachedVariable(uint32_t index, size_t limit) {
  const Bytes entry = State().cache.View(index);
  return Buffer::CopyOf(limit != 0 && limit < entry.size() ? entry.first(limit) : entry).value_or({});
}

Buffer ReadVariableCachedFirst(uint32_t index) {
  Buffer copy = CopyCachedVariable(index);
  if (copy.empty()) return ReadVariableByIndex(index);
  return copy;
}

bool SettingChangedFlag() { return State().setting_changed; }
void ClearSettingChangedFlag() { State().setting_changed = false; }

}  // namespace velk::engine
