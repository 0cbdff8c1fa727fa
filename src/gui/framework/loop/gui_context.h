// The graphical application: the main loop, the nested loops of dialogs, and what they poll and dispatch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gui/framework/input/key_input.h"
#include "gui/framework/input/pointer_input.h"
#include "gui/framework/loop/slot_table.h"

namespace velk::gui {

enum GuiEvent : uint8_t { GUI_EVENT_REDRAW = 1, GUI_EVENT_FLUSH = 2, GUI_EVENT_ANIMATE = 3 };

class CGuiContext : public KeyInput, public PointerInput {
 public:
  // Runs passes until one ends with the stop flag set. The flag stays set until the loop is entered again.
  void RunMainLoop();
  void StopMainLoop() { main_stop_ = true; }
  bool IsMainLoopStopping() const { return main_stop_; }
  // Paints, reads input, runs timers, serves the page request and the engine's package changes, and runs the listeners.
  void RunMainPass();

  // What a dialog runs while it waits: passes without page requests and package changes. There is one stop flag for all
  // nested loops, so stopping the innermost ends those under it too.
  void RunNestedLoop();
  void StopNestedLoop() { nested_stop_ = true; }
  // While this is set, a nested loop ends after one pass. Whoever sets it clears it.
  void SetNestedLoopQuit(bool quit) { nested_loop_quit_ = quit; }

  // While input is locked, passes only paint and run timers: no key or pointer event is read or dispatched.
  void LockInput(bool locked) { input_locked_ = locked; }
  bool IsInputLocked() const { return input_locked_; }

  // `show_page` runs once, in the next pass of the main loop.
  void RequestPage(std::function<void()> show_page) { page_request_ = std::move(show_page); }

  // There are 10 rows. Without one the listener is never called.
  Slot AddEventListener(GuiEvent event, std::function<void()> listener);
  void DispatchEvent(GuiEvent event);
  // Any number of requests give one event, in the next pass.
  void Request(GuiEvent event) { requested_[event] = true; }
  // Serves a request now. Returns whether there was one.
  bool DispatchIfRequested(GuiEvent event);

  // There are 20 rows. A timer that has fallen behind catches up with all missed calls in one pass.
  Slot AddPeriodicTimer(uint32_t period_in_milliseconds, std::function<void()> on_period);

 private:
  static constexpr size_t kEventRows = 10;
  static constexpr size_t kTimerRows = 20;

  struct EventListener {
    GuiEvent event;
    std::function<void()> call;
  };
  struct PeriodicTimer {
    uint32_t period;
    uint64_t last_call;
    std::function<void()> call;
  };

  void PaintAndPoll();
  void RunTimers();

  bool main_stop_ = false;
  bool nested_stop_ = false;
  bool nested_loop_quit_ = false;
  bool input_locked_ = false;
  std::array<bool, GUI_EVENT_ANIMATE + 1> requested_{};
  std::function<void()> page_request_;
  SlotTable<EventListener, kEventRows> event_listeners_;
  SlotTable<PeriodicTimer, kTimerRows> timers_;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CGuiContext& GetGuiContext();

}  // namespace velk::gui
