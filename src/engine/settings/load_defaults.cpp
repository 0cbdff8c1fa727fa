/*
 * Loads defaults into the variable cache in two ways. `LoadDefaultValues` walks the questions and
 * copies their values from a set of images, while `LoadPageDefaultsForStore` serves one page and
 * takes its values from the controls' own default records or expressions. Both find the target
 * through `PlaceOfDefault`, and both carry on past a control that fails.
 */
#include "engine/settings/load_defaults.h"

#include <algorithm>
#include <array>

#include "engine/browser/callbacks.h"
#include "engine/browser/page_walk.h"
#include "engine/driver_call.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/load_options.h"
#include "engine/settings/save.h"
#include "engine/variables/cache_reload.h"
#include "engine/variables/defaults.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/protocols.h"
#include "uefi/board/event_groups.h"

namespace velk::engine {
namespace {

constexpr std::array kNeverLoadedVariables{
    kLanguageVariable,         kUserDefaultsVariable,    kDriveSecurityVariable,
    kDeleteBootOptionVariable, kAddBootOptionVariable,   kLegacyGroupCountVariable,
    kLegacyGroupVariable,      kAddDriverOptionVariable, kDeleteDriverOptionVariable,
};

// The expression defaults of this store also become the standard defaults.
constexpr uint16_t kStoreOfStandardExpressions = 1;

// An order is a list whose length may change, so the whole entry is replaced and not just the
// control's bytes. When `TRY` fails, the old order stays.
Status LoadDefaultOrder(uint32_t order, Bytes default_order) {
  LoadOptions* options = ConnectedLoadOptions();
  const bool rearranged = order == kLegacyOrderVariable && options;
  VariableCache().Entry(order) =
      TRY(rearranged ? options->OrderLegacyGroupsByBootOrder(default_order) : Buffer::CopyOf(default_order));
  return Status::kSuccess;
}

Status CopyDefault(const ControlRecord& control, const VariableImages& defaults) {
  const std::optional<ValuePlace> place = PlaceOfDefault(control);
  // A control without a place, or with a variable that is never loaded, counts as done and not as
  // failed.
  if (!place || std::ranges::contains(kNeverLoadedVariables, place->variable)) return Status::kSuccess;
  const Bytes entry = defaults.View(place->variable);
  // Also guards the order variables: an image too short for the control's value fails here, before
  // the cached order could be replaced.
  const Bytes value = TRY(Slice(entry, place->offset, place->width));
  if (IsOrderVariable(place->variable)) return LoadDefaultOrder(place->variable, entry);
  return OverwriteKeepingPasswords(place->variable, place->offset, value);
}

// Any answer but kUnsupported counts as handled, even a failure, and the image's value is then not
// copied over what the driver did. Controls that are not interactive are not asked.
bool DriverTakesCareOfDefault(const ControlRecord& control) {
  return control.flags.interactive &&
         ProcessControlChange(control, control.question_id, ControlEvent::kDefaultStandard) != Status::kUnsupported;
}

void LoadControlDefaults(const VariableImages& defaults) {
  // Those who listen to the group may use `BrowserCallback` too.
  const ScopedDriverCall call;
  ForEachQuestion([&](const ControlRecord& control) {
    // The driver is asked first, so it is also asked for controls with an expression default.
    // Those take nothing from the image; `LoadStoreDefault` evaluates them.
    if (!DriverTakesCareOfDefault(control) && !control.flags.expression_default)
      Ignore(CopyDefault(control, defaults), "a control whose default is not in the image keeps its value");
  });
  SignalEventGroup(efi::kDefaultsLoadedGroup);
}

// An expression without a defined result stands for the constant that it begins with.
Result<uint64_t> EvaluateDefaultExpression(const ControlRecord& control) {
  const Opcode value = control.question().FindInScope(Op::kDefault).FindInScope(Op::kValue);
  if (!value) return Status::kNotFound;
  if (const auto result = EvaluateExpression(control, value); result && result->IsDefined()) return result->number;
  if (const auto constant = NumberConstant(value.Next())) return constant->number;
  return Status::kUnsupported;
}

// The number is cut to the stored form for the control's width before it is written. With store 1
// it goes to the cache and then to the standard defaults; with any other store, such as 0, only to
// the cache.
Status LoadExpressionDefault(const ControlRecord& control, const ValuePlace& place, uint16_t store_id) {
  const uint64_t number = TRY(EvaluateDefaultExpression(control));
  const StoredDefault value = TRY(StoredFormOfDefault(control, BytesOf(number), place.width));
  TRY(WriteCachedValue(place.variable, place.offset, value));
  if (store_id != kStoreOfStandardExpressions) return Status::kSuccess;
  return AccessCacheEntry(kCacheWrite, StdDefaultsCache(), place.variable, place.offset, value);
}

Status LoadStoreDefault(const ControlRecord& control, uint16_t store_id) {
  const std::optional<ValuePlace> place = PlaceOfDefault(control);
  if (!place) return Status::kSuccess;
  // An expression takes precedence over the extra defaults, whichever store was asked for.
  if (control.flags.expression_default) return LoadExpressionDefault(control, *place, store_id);
  // The loop does not stop at a match, so of two records for the same store the last one wins.
  // Without a match the control keeps its value, and that is a success.
  for (const ExtraDefault& extra : control.extra_defaults) {
    if (extra.id != store_id) continue;
    TRY(WriteCachedValue(place->variable, place->offset, TRY(StoredFormOfDefault(control, extra.value, place->width))));
  }
  return Status::kSuccess;
}

}  // namespace

bool LoadDefaultValues(const VariableImages& defaults, const MessageTableRecord* question) {
  if (!UserConfirms(question)) return false;
  LoadControlDefaults(defaults);
  // Comes after all questions are loaded, because the boot orders in the cache may have been
  // replaced. The hook then sees the finished values.
  RestoreLegacySelection();
  SetResetNeeded(true);
  InvokeHook(HOOK_AFTER_LOAD_DEFAULTS);
  RefreshTextSetup();
  return true;
}

// A failing control does not keep the later ones from their defaults; the caller gets the first
// failure.
Status LoadPageDefaultsForStore(const ControlRecord& button, uint16_t store_id) {
  const PageRecord* page = GetPresentPage(button.page_index);
  if (!page) return Status::kUnsupported;
  Status first_failure = Status::kSuccess;
  for (const ControlRecord& control : page->controls)
    KeepFirstFailure(first_failure, LoadStoreDefault(control, store_id));
  return first_failure;
}

}  // namespace velk::engine
