#include "gui/framework/loop/gui_context.h"

#include <algorithm>
#include <utility>

#include "engine/pages/package_updates.h"
#include "gui/framework/display/offscreen_surface.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/loop/clock.h"
#include "gui/framework/views/removed_views.h"
#include "gui/framework/views/view.h"

namespace velk::gui {
namespace {

// The loops never sleep. This keeps a pass with nothing to render from polling the devices flat out.
void SpendIdleTime() {
  constexpr int kSide = 200;
  CreateOffscreenSurface(kSide, kSide).reset();
}

}  // namespace

void CGuiContext::RunMainLoop() {
  main_stop_ = false;
  while (!main_stop_) RunMainPass();
}

void CGuiContext::RunMainPass() {
  PaintAndPoll();
  if (const auto show_page = std::exchange(page_request_, nullptr)) show_page();
  engine::ApplyPackageUpdates();
  RunViewListenerQueue();
  if (CPointerDevice* device = GetPointerDevice()) device->EndPass();
  FreeRemovedViews();
}

void CGuiContext::RunNestedLoop() {
  const uint64_t first_own_view = CView::GetNextSerial();
  nested_stop_ = false;
  while (!nested_stop_) {
    PaintAndPoll();
    RunViewListenerQueue();
    FreeRemovedViewsMadeSince(first_own_view);
    if (nested_loop_quit_) nested_stop_ = true;
  }
}

void CGuiContext::PaintAndPoll() {
  ShowKeyboardOverlayChanges();
  if (!DispatchIfRequested(GUI_EVENT_REDRAW)) SpendIdleTime();
  DispatchIfRequested(GUI_EVENT_FLUSH);
  DispatchIfRequested(GUI_EVENT_ANIMATE);
  if (!input_locked_) {
    if (PollKeyboard()) PutPointerAway();
    if (const auto scan_code = PollPointer()) DispatchPlainKey(*scan_code);
  }
  RunTimers();
}

Slot CGuiContext::AddEventListener(GuiEvent event, std::function<void()> listener) {
  return event_listeners_.Add({event, std::move(listener)});
}

void CGuiContext::DispatchEvent(GuiEvent event) {
  event_listeners_.ForEach([event](const EventListener& listener) {
    if (listener.event == event) listener.call();
  });
}

bool CGuiContext::DispatchIfRequested(GuiEvent event) {
  if (!std::exchange(requested_[event], false)) return false;
  DispatchEvent(event);
  return true;
}

Slot CGuiContext::AddPeriodicTimer(uint32_t period_in_milliseconds, std::function<void()> on_period) {
  return timers_.Add({std::max(period_in_milliseconds, 1u), NowInMilliseconds(), std::move(on_period)});
}

// The time of the last call moves on before each call, so a nested loop inside it does not serve that period again.
void CGuiContext::RunTimers() {
  const uint64_t now = NowInMilliseconds();
  timers_.ForEachRow([now](PeriodicTimer& timer, const bool& taken) {
    while (taken && timer.last_call + timer.period <= now) {
      timer.last_call += timer.period;
      auto{timer.call}();
    }
  });
}

}  // namespace velk::gui
