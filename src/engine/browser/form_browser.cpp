#include "engine/browser/form_browser.h"

#include <algorithm>
#include <span>

#include "base/scope.h"
#include "base/text.h"
#include "engine/browser/browser_state.h"
#include "engine/driver_call.h"
#include "engine/engine_boxes.h"
#include "engine/forms/current_tables.h"
#include "engine/graphical_setup.h"
#include "engine/pages/package_lists.h"
#include "engine/pages/package_updates.h"
#include "engine/pages/shown_forms.h"
#include "engine/startup_flow.h"
#include "engine/text_setup.h"
#include "engine/variables/config_routing.h"
#include "engine/variables/config_strings.h"
#include "engine/variables/variable_cache.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"

namespace velk::engine {
namespace {

using Browser = const efi::FormBrowser2Protocol;

Status RunSetup() {
  const ScopedPriority interactive{efi::Tpl::kApplication};
  if (auto* input = SystemTable().con_in)
    Ignore(input->Reset(input, false), "keys left over from before only reach the next read");
  const bool setup_was_requested = ConnectedStartupFlow().EnterSetupRequest();
  const Status status = ConnectedGraphicalSetup().RunGraphicalSetup();
  ConnectedStartupFlow().SetEnterSetupRequest(setup_was_requested);
  return status;
}

Status ShowForms(std::span<const efi::HiiHandle> handles, const Guid* form_set) {
  if (handles.empty()) return Status::kInvalidParameter;
  ConnectedStartupFlow().EnsureConsole();
  ShownFormList list{.form_set = form_set ? std::optional{*form_set} : std::nullopt};
  for (const efi::HiiHandle handle : handles) {
    if (handle && ReadPackageList(handle).forms) list.handles.push_back(handle);
  }
  if (list.handles.empty()) return Status::kNotFound;
  const ScopedShownForms shown{std::move(list)};
  if (!VariableCache().exists()) TRY(BuildVariableCache());
  return RunSetup();
}

Status EFIAPI SendForm(Browser*, const efi::HiiHandle* handles, size_t handle_count, const Guid* form_set, efi::FormId,
                       const efi::ScreenDescriptor*, efi::BrowserActionRequest*) {
  if (ConnectedTextSetup().ApplicationPage() || ConnectedGraphicalSetup().IsRunning()) {
    ShowEngineBox(u"SendForm Unsupported", u"SendForm Not suppored Nestedly or from Valid Setup Context!");
    return Status::kUnsupported;
  }
  const Status status = ShowForms({handles, handles ? handle_count : 0}, form_set);
  StopWatchingPackageUpdates();
  FreeVariableCache();
  return status;
}

// Several drivers may have a store of one name: the caller's own is preferred, and else the last.
Result<uint32_t> FindBufferStore(const VariableId& id, efi::HiiHandle caller) {
  Result<uint32_t> found = Status::kNotFound;
  for (uint32_t index = 0; index < VariableCount(); ++index) {
    const VariableRecord& variable = Variables()[index];
    if (variable.id() != id || (variable.flags & (kVariableIsEfiStore | kVariableIsNameValue))) continue;
    found = index;
    if (variable.hii_handle == caller) break;
  }
  return found;
}

Result<uint32_t> ChooseVariable(const CallbackContext& context, const Guid* guid, const char16_t* name) {
  if (guid && name) return FindBufferStore({name, *guid}, context.handle);
  if (guid || context.variable_index >= VariableCount()) return Status::kNotFound;
  return context.variable_index;
}

// At least as long as the driver has declared it.
Result<Buffer> PendingValue(uint32_t index) {
  const VariableRecord& variable = Variables()[index];
  if (IsDirectVariable(index, variable)) return Status::kInvalidParameter;
  Buffer value = CopyCachedVariable(index);
  if (value.empty()) return Status::kNotFound;
  if (variable.is_name_value()) return Status::kUnsupported;
  TRY(value.Resize(std::max<size_t>(value.size(), variable.size)));
  return value;
}

bool Answers(const PendingResults& results, uint32_t index, Bytes value) {
  return results.variable == index && results.handle == Variables()[index].hii_handle &&
         SameBytes(results.value, value);
}

// In the kept answer while answers are kept, else in `made`: a large store's text is not copied once more per call.
Result<const std::u16string*> ResultsOf(uint32_t index, std::u16string& made) {
  Buffer value = TRY(PendingValue(index));
  BrowserState* state = OpenBrowserState();
  if (!state || !state->keeps_results) {
    made = TRY(BuildBrowserResults(Variables()[index], value));
    return &made;
  }
  std::optional<PendingResults>& last = state->last_results;
  if (!last || !Answers(*last, index, value)) {
    std::u16string text = TRY(BuildBrowserResults(Variables()[index], value));
    last = PendingResults{index, Variables()[index].hii_handle, std::move(value), std::move(text)};
  }
  return &last->text;
}

Status RetrievePendingValue(uint32_t index, size_t* byte_size, char16_t* results) {
  std::u16string made;
  const std::u16string& text = *TRY(ResultsOf(index, made));
  return AnswerSized(TerminatedBytesOf(text), byte_size, results);
}

Status StorePendingValue(uint32_t index, std::u16string_view results) {
  Buffer value = TRY(PendingValue(index));
  TRY(ParseBrowserResults(value, std::u16string{u"&"}.append(results)));
  return WriteCachedValue(index, 0, value);
}

Status EFIAPI BrowserCallback(Browser*, size_t* byte_size, char16_t* results, efi::Boolean retrieve, const Guid* guid,
                              const char16_t* name) {
  const std::optional<CallbackContext> context = CurrentCallbackContext();
  if (!context) return Status::kUnsupported;
  if (!byte_size || (*byte_size != 0 && !results)) return Status::kInvalidParameter;
  const uint32_t index = TRY(ChooseVariable(*context, guid, name));
  return retrieve ? RetrievePendingValue(index, byte_size, results) : StorePendingValue(index, ViewOf(results));
}

}  // namespace

KeepPendingResults::KeepPendingResults() : state_(OpenBrowserState()) {
  if (state_) was_keeping_ = std::exchange(state_->keeps_results, true);
}

KeepPendingResults::~KeepPendingResults() {
  if (!state_) return;
  state_->keeps_results = was_keeping_;
  if (!was_keeping_) state_->last_results.reset();
}

efi::FormBrowser2Protocol& FormBrowser() {
  // The firmware keeps the interface's address once it is installed.
  static efi::FormBrowser2Protocol browser{SendForm, BrowserCallback};
  return browser;
}

void RemoveOtherFormBrowser() {
  const std::vector<efi::Handle> handles = HandlesWith(Browser::kGuid);
  if (handles.empty()) return;
  if (auto* other = FindProtocol<efi::FormBrowser2Protocol>(handles.front())) {
    Ignore(UninstallProtocol(*other, handles.front()), "nothing more can be done about a release that fails");
  }
}

}  // namespace velk::engine
