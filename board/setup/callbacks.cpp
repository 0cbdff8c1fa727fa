#include "board/setup/callbacks.h"

#include "board/hardware/memory_profile.h"
#include "board/hardware/monitor_rows.h"
#include "board/setup/configuration.h"
#include "board/setup/default_orders.h"
#include "board/setup/oc_profile.h"
#include "board/setup/setup_forms.h"
#include "platform/protocols.h"
#include "resources/board_ids.h"
#include "uefi/driver_health.h"

namespace velk::board {
namespace {

using efi::BrowserAction;

Status OnSetupOpened(const CallbackEvent&) {
  const auto health_drivers = static_cast<uint16_t>(HandlesWith(efi::DriverHealthProtocol::kGuid).size());
  TRY(WriteVariable(places::kHealthDriverCount.variable, efi::kVolatileBootOnly, BytesOf(health_drivers)));
  return PublishDefaultOrders();
}

Status OnMemoryProfileChanged(const CallbackEvent& event) {
  if (event.value == options::kMemoryProfileManual) return Status::kSuccess;
  return EditProfileSettings(event.value == options::kMemoryProfileProfile3200, EditSetting);
}

Status ShowSerialSettings(const CallbackEvent& event) {
  const bool is_first = event.value == options::kSerialAddressCom1;
  return SetFormText(strings::kSerialSettingsValue, is_first ? u"IO=3F8h; IRQ=4" : u"IO=2F8h; IRQ=3");
}

Status LeaveForStartPage(const CallbackEvent& event) {
  event.request = efi::BrowserActionRequest::kFormSubmitExit;
  return Status::kSuccess;
}

Status OpenProfiles(const CallbackEvent&) {
  Ignore(OpenOcProfilePage(), "the page tells the user why it did not open");
  return Status::kSuccess;
}

struct Handler {
  efi::QuestionId question;
  BrowserAction action;
  Status (*run)(const CallbackEvent&);
};

constexpr Handler kHandlers[] = {
    {questions::kSetupOpened, BrowserAction::kFormOpen, OnSetupOpened},
    {questions::kMemoryProfile, BrowserAction::kChanged, OnMemoryProfileChanged},
    {questions::kSerialAddress, BrowserAction::kRetrieve, ShowSerialSettings},
    {questions::kSerialAddress, BrowserAction::kChanged, ShowSerialSettings},
    {questions::kStartPage, BrowserAction::kChanged, LeaveForStartPage},
    {questions::kOcProfile, BrowserAction::kChanged, OpenProfiles},
};

}  // namespace

Status HandleCallback(const CallbackEvent& event) {
  // Every callback samples the sensors. Showing a reading rewrites its text in every language, which the opening and
  // closing of a form can spare: a retrieval follows the opening before anything is shown.
  const bool shown = event.action != BrowserAction::kFormOpen && event.action != BrowserAction::kFormClose;
  TRY(RefreshMonitorRow(event.question, shown));
  for (const Handler& handler : kHandlers) {
    if (handler.question == event.question && handler.action == event.action) return handler.run(event);
  }
  return event.action == BrowserAction::kChanging ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace velk::board
