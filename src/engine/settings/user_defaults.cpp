/*
 * Packs the cached variables into one image, and later spreads that image over the cache again.
 * Saving writes the image to storage at once, whereas restoring only edits the cache and marks a
 * reset as needed, so the values still have to be saved.
 */
#include "engine/settings/user_defaults.h"

#include <algorithm>
#include <array>

#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/settings/save.h"
#include "engine/variables/cache_reload.h"
#include "engine/variables/user_defaults_image.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

// The image itself, and what depends on the devices of this boot.
constexpr std::array kUnrecordedVariables{kUserDefaultsVariable, kItemListVariable,        kBootOrderVariable,
                                          kLegacyOrderVariable,  kBootOptionCountVariable, kBootListCountVariable};

Result<Buffer> RecordCachedValues() {
  // Passwords are wiped in a clone, which leaves the live cache as it is. The recorded values are
  // views into the clone, so it must live until the image is built.
  VariableImages cached = TRY(VariableCache().Clone());
  std::vector<UserDefault> values;
  for (uint32_t index = 0; index < VariableCount(); ++index) {
    if (std::ranges::contains(kUnrecordedVariables, index)) continue;
    Wipe(PasswordBytes(index, cached.Entry(index)));
    values.push_back({index, {Variables()[index].name, Variables()[index].guid}, cached.View(index)});
  }
  return BuildUserDefaultsImage(values);
}

// Tries the recorded index first, then takes the first variable with the same identity and
// declared size. A variable recorded at index 12 that now sits at 14 is found by the search.
std::optional<uint32_t> FindOwner(const UserDefault& value) {
  const bool in_place = value.index < VariableCount() && value.Names(Variables()[value.index].id());
  if (in_place && VariableCache().View(value.index).size() == value.data.size()) return value.index;
  const auto moved = std::ranges::find_if(Variables(), [&](const VariableRecord& variable) {
    return variable.size == value.data.size() && value.Names(variable.id());
  });
  if (moved == Variables().end()) return std::nullopt;
  return static_cast<uint32_t>(moved - Variables().begin());
}

void Restore(const UserDefault& value) {
  const std::optional<uint32_t> index = FindOwner(value);
  if (!index) return;
  // The search compares the declared size, and the cached entry may be shorter or empty.
  const size_t size = std::min(value.data.size(), VariableCache().View(*index).size());
  if (size != 0)
    Ignore(OverwriteKeepingPasswords(*index, 0, value.data.first(size)), "the value is cut to the entry, so it fits");
}

}  // namespace

Status SaveUserDefaults() { return WriteVariableByIndex(kUserDefaultsVariable, TRY(RecordCachedValues())); }

void RestoreUserDefaults() {
  // A copy, because `Restore` writes to the cache while the image is still being read.
  const Buffer image = CopyCachedVariable(kUserDefaultsVariable);
  if (image.empty()) return;
  for (const UserDefault& value : ParseUserDefaultsImage(image)) Restore(value);
  InvokeHook(HOOK_AFTER_RESTORE_VARIABLES);
  SetResetNeeded(true);
}

}  // namespace velk::engine
