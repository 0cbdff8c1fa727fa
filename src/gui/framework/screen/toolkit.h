// What the toolkit keeps for one run of it: the clock's rate, the loop, its timers and animations, the focus, the
// pointer's dispatch, the views' listeners and the removed views, the display and the window. A run of graphical setup
// owns one for as long as it lasts, and so does each test of the toolkit, so that nothing of one run reaches the next.
#pragma once

#include <optional>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/input/pointer_dispatcher.h"
#include "gui/framework/loop/animation.h"
#include "gui/framework/loop/clock.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/loop/timer_manager.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/framework/views/removed_views.h"
#include "gui/framework/views/view_listener.h"

namespace velk::gui {

// In use for the length of its scope: one made inside the scope of another stands in for it until it ends. The views'
// and widgets' calls carry no run, so each part's accessor (`GetGuiContext`, `GetFocusManager`, ...) reaches the part
// of the one in use. The parts are declared in the order in which they lean on each other, so that each dies before
// those whose rows it holds.
class [[nodiscard]] Toolkit {
 public:
  Toolkit();
  // Frees the window and the removed views first, while the tables that their views hold rows of still stand.
  ~Toolkit();
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  Clock clock;
  CGuiContext context;
  CScreenBuffer screen_buffer;
  // These two take their rows of the loop on first use, which sets the phase of their periods.
  std::optional<CTimerManager> timers;
  std::optional<CAnimationManager> animations;
  CFocusManager focus;
  CPointerDispatcher pointer_dispatcher;
  CViewListenerQueue view_listeners;
  CScreenSurface surface;
  RemovedViews removed_views;
  RootWindow window;

 private:
  Toolkit* enclosing_;
};

}  // namespace velk::gui
