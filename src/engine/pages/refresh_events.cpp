#include "engine/pages/refresh_events.h"

#include "engine/browser/callbacks.h"  // upward: a question refreshed by an event asks its driver
#include "engine/pages/control_values.h"
#include "engine/pages/pages_state.h"
#include "engine/text_setup.h"
#include "platform/events.h"

namespace velk::engine {
namespace {

void EFIAPI OnRefreshEvent(efi::Event, void* context) {
  const ControlRecord& control = *static_cast<const ControlRecord*>(context);
  Ignore(ReadControlValue(control), "a value that cannot be read again keeps the one on the screen");
  if (control.flags.interactive) {
    SavePreviousControlValue(&control);
    Ignore(ProcessControlChange(control, control.question_id, ControlEvent::kChange),
           "a refresh is no edit; the driver is asked again at the next tick");
  }
  if (ConnectedTextSetup().ApplicationPage() == control.page_index) ConnectedTextSetup().RequestRedraw();
}

void RegisterRefreshEvent(std::list<RefreshEvent>& events, const ControlRecord& control) {
  const Guid group = control.question().FindInScope(Op::kRefreshId).Get(ifr::kRefreshGroup);
  RefreshEvent& added = events.emplace_back(control);
  added.event = Event::JoinGroup(group, OnRefreshEvent, &added.control).value_or({});
}

}  // namespace

void RegisterRefreshEvents(const PageRecord& page) {
  PagesState* pages = OpenPagesState();
  if (!pages || !page.IsPresent()) return;
  for (const ControlRecord& control : page.controls) {
    if (control.flags.refreshed_by_event) RegisterRefreshEvent(pages->refresh_events, control);
  }
}

void CloseRefreshEvents(efi::HiiHandle handle) {
  PagesState* pages = OpenPagesState();
  if (!pages) return;
  pages->refresh_events.remove_if(
      [handle](const RefreshEvent& entry) { return !handle || entry.control.hii_handle == handle; });
}

}  // namespace velk::engine
