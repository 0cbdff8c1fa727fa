// The timers of pages and widgets, counted in ticks of 100 ms.
#pragma once

#include <cstdint>
#include <functional>

#include "base/ref_ptr.h"
#include "gui/framework/loop/slot_table.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

// A timer fires every `ticks` ticks for as long as its slot is held and its view has not been removed; with 0 ticks it
// never does. There are 64 rows of each kind, and the slot is empty when they are all taken.
class CTimerManager {
 public:
  static constexpr uint32_t kTickInMilliseconds = 100;

  CTimerManager();

  Slot AddCallbackTimer(CView& owner, int ticks, std::function<void()> callback);
  // Calls the view's `Timer`. These fire before the callback timers of the same tick.
  Slot AddViewTimer(CView& view, int ticks, uint32_t argument = 0);

 private:
  static constexpr size_t kRows = 64;

  struct Countdown {
    WeakPtr<CView> owner;
    int reload;
    int64_t remaining;
    std::function<void()> callback;
  };

  void Tick();

  SlotTable<Countdown, kRows> view_timers_;
  SlotTable<Countdown, kRows> callback_timers_;
  Slot tick_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CTimerManager& GetTimerManager();

}  // namespace velk::gui
