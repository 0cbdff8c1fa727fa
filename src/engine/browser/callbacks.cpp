#include "engine/browser/callbacks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text.h"
#include "engine/browser/browser_state.h"
#include "engine/browser/callback_value.h"
#include "engine/browser/page_walk.h"
#include "engine/driver_call.h"
#include "engine/engine_boxes.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/graphical_setup.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "engine/pages/page_presenter.h"
#include "engine/setup_session.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

using efi::BrowserAction;
using Request = efi::BrowserActionRequest;

// Outside a run there is no change to hand over.
CallbackState* OpenCallbackState() {
  SetupSession* session = OpenSession();
  return session ? &session->callback : nullptr;
}

size_t OrderedListEntryCount() {
  const CallbackState* state = OpenCallbackState();
  return state ? state->ordered_list_entry_count : 0;
}

struct Call {
  CallbackContext context;
  efi::QuestionId question;
  ifr::ValueType type;
  void* value;
};

CallbackContext ContextOf(const ControlRecord& control) { return {control.hii_handle, control.variable_index}; }

Result<BrowserAction> ActionOf(ControlEvent event) {
  switch (event) {
    case ControlEvent::kChange:
      return BrowserAction::kChanging;
    case ControlEvent::kRetrieve:
      return BrowserAction::kRetrieve;
    case ControlEvent::kFormOpen:
      return BrowserAction::kFormOpen;
    case ControlEvent::kFormClose:
      return BrowserAction::kFormClose;
    case ControlEvent::kDefaultStandard:
      return BrowserAction::kDefaultStandard;
    case ControlEvent::kDefaultManufacturing:
      return BrowserAction::kDefaultManufacturing;
  }
  return Status::kUnsupported;
}

std::optional<ValuePlace> PlaceOfCallbackValue(const ControlRecord& control) {
  std::optional<ValuePlace> place = PlaceOfValue(control);
  const size_t entry_count = OrderedListEntryCount();
  if (place && control.type == CONTROL_TYPE_ORDERED_LIST && entry_count != 0) {
    place->width = std::min(place->width, GetOrderedListEntryWidth(control) * entry_count);
  }
  return place;
}

bool IsDiscard(Request request) { return request == Request::kFormDiscard || request == Request::kFormDiscardExit; }
bool IsSubmit(Request request) { return request == Request::kFormApply || request == Request::kFormSubmitExit; }

void HandleActionRequest(Request request) {
  // Its dialogs wait for the user, while other drivers run.
  const ScopedNoHiiStringMemo waiting;
  if (const std::optional<uint16_t> page = ConnectedPagePresenter().CurrentPage()) {
    if (IsDiscard(request))
      Ignore(DiscardPage(*page), "a page that cannot be read again keeps the values on the screen");
    if (IsSubmit(request) && Failed(SubmitPage(*page))) ReportFailedSave();
  }
  GraphicalSetup& setup = ConnectedGraphicalSetup();
  if (request == Request::kReset) setup.ConfirmResetWithoutSaving();
  if (request == Request::kSubmit) setup.ConfirmSaveAndExit();
  if (request == Request::kExit) setup.ConfirmExitWithoutSaving();
  if (request == Request::kFormSubmitExit || request == Request::kFormDiscardExit) setup.ExitCurrentForm();
}

Result<Request> CallDriver(const Call& call, BrowserAction action) {
  const auto* access = TRY(GetConfigAccess(call.context.handle));
  if (!access->Callback) return Status::kUnsupported;
  const ScopedDriverCall inside{call.context};
  Request request = Request::kNone;
  TRY(access->Callback(access, action, call.question, std::to_underlying(call.type), call.value, &request));
  return request;
}

// Gives the request that it has carried out.
Result<Request> CallConfigAccessCallback(const Call& call, BrowserAction action) {
  const Request request = TRY(CallDriver(call, action));
  if (request != Request::kNone) HandleActionRequest(request);
  return request;
}

bool AcceptsValue(const Result<Request>& answer) {
  return answer ? !IsDiscard(*answer) : answer.status() == Status::kNotFound;
}

Status Exchange(const ControlRecord& control, efi::QuestionId question, BrowserAction action, CallbackValue& value) {
  const Call call{ContextOf(control), question, value.type(), value.data()};
  const Result<Request> answer = CallConfigAccessCallback(call, action);
  if (AcceptsValue(answer)) TRY(value.Store());
  if (answer && action == BrowserAction::kChanging && control.type != CONTROL_TYPE_SUBMENU) {
    Ignore(CallConfigAccessCallback(call, BrowserAction::kChanged),
           "the driver has taken the value; its note of the change is its own affair");
  }
  return answer.status();
}

}  // namespace

void SavePreviousControlValue(const ControlRecord* control) {
  CallbackState* state = OpenCallbackState();
  if (!state) return;
  state->previous_value = {};
  const std::optional<ValuePlace> place =
      control && control->flags.interactive ? PlaceOfCallbackValue(*control) : std::nullopt;
  if (!place) return;
  state->previous_value = SecretBuffer{Buffer::Allocate(place->width).value_or({})};
  Ignore(ReadCachedValue(place->variable, place->offset, state->previous_value.bytes()),
         "a value that is nowhere yet is zero before the change");
}

void SavePreviousControlText(const ControlRecord* control, std::u16string_view text) {
  CallbackState* state = OpenCallbackState();
  if (!state) return;
  state->typed_text = {};
  if (!control || !control->flags.interactive) return;
  state->typed_text = SecretBuffer{Buffer::Allocate(GetQuestionStorageWidth(control->question())).value_or({})};
  CopyBytes(state->typed_text.bytes(), TextBytes(text));
}

void SetOrderedListEntryCount(size_t count) {
  if (CallbackState* state = OpenCallbackState()) state->ordered_list_entry_count = count;
}

Status ProcessControlChange(const ControlRecord& control, efi::QuestionId question, ControlEvent event) {
  // The driver's requests can run dialogs, during which the pages may change and other controls be edited.
  const ControlRecord edited = control;  // NOLINT(performance-unnecessary-copy-initialization)
  const std::optional<ValuePlace> place = PlaceOfCallbackValue(edited);
  CallbackState handed_over;
  if (CallbackState* state = OpenCallbackState()) handed_over = std::exchange(*state, {});
  const SecretBuffer previous = std::move(handed_over.previous_value);
  SecretBuffer typed = std::move(handed_over.typed_text);

  const BrowserAction action = TRY(ActionOf(event));
  if (!edited.hii_handle) return Status::kSuccess;
  CallbackValue value{edited, place};
  TRY(action == BrowserAction::kFormOpen ? value.LoadUndefined() : value.Load(std::move(typed)));
  if (place && action != BrowserAction::kFormOpen && !previous.empty()) {
    TRY(WriteCachedValue(place->variable, place->offset, previous.bytes()));
  }
  return Exchange(edited, question, action, value);
}

Status CallQuestionCallback(const ControlRecord& control, efi::QuestionId question) {
  alignas(uint64_t) std::array<std::byte, efi::kCallbackValueSize> value;
  StoreUnsigned(value, GetQuestionPromptId(control.question()));
  const Call call{ContextOf(control), question, ifr::ValueType::kOther, value.data()};
  return CallConfigAccessCallback(call, BrowserAction::kChanging).status();
}

Status NotifyQuestionChanged(efi::HiiHandle handle, efi::QuestionId question, uint64_t number) {
  alignas(uint64_t) std::array<std::byte, efi::kCallbackValueSize> value;
  StoreUnsigned(value, number);
  return CallDriver({{handle}, question, ifr::ValueType::kUint64, value.data()}, BrowserAction::kChanged).status();
}

void SendCallbackToAllControls(ControlEvent event) {
  const KeepPendingResults keep;
  const QuestionFilter interactive = [](const ControlRecord& control) { return control.flags.interactive; };
  ForEachQuestion(interactive, [event](const ControlRecord& control) {
    SavePreviousControlValue(nullptr);
    Ignore(ProcessControlChange(control, control.question_id, event),
           "each control's driver answers for itself; the others are still told");
  });
}

}  // namespace velk::engine
