#include "gui/framework/loop/timer_manager.h"

#include <utility>

#include "gui/framework/loop/gui_context.h"

namespace velk::gui {

CTimerManager::CTimerManager() : tick_{GetGuiContext().AddPeriodicTimer(kTickInMilliseconds, [this] { Tick(); })} {}

Slot CTimerManager::AddCallbackTimer(CView& owner, int ticks, std::function<void()> callback) {
  return callback_timers_.Add({&owner, ticks, ticks, std::move(callback)});
}

Slot CTimerManager::AddViewTimer(CView& view, int ticks, uint32_t argument) {
  return view_timers_.Add({&view, ticks, ticks, [&view, argument] { view.Timer(argument); }});
}

// Reloading only after the call keeps a timer from firing again in a nested loop that its own callback runs.
void CTimerManager::Tick() {
  const auto count_down = [](Countdown& timer, bool) {
    if (--timer.remaining != 0) return;
    if (timer.owner) auto{timer.callback}();
    timer.remaining = timer.reload;
  };
  view_timers_.ForEachRow(count_down);
  callback_timers_.ForEachRow(count_down);
}

}  // namespace velk::gui
