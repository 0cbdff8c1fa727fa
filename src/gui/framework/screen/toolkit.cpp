#include "gui/framework/screen/toolkit.h"

#include <utility>

namespace velk::gui {
namespace {

// Set and reset only by the toolkits themselves, in the order in which they begin and end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the toolkits alone write it, as they come and go
Toolkit* toolkit_in_use = nullptr;

Toolkit& InUse() {
  // A call into the toolkit outside every run of it is a fault of the program, not of anything from outside.
  if (!toolkit_in_use) __builtin_trap();
  return *toolkit_in_use;
}

template <typename Part>
Part& MadeOnFirstUse(std::optional<Part>& part) {
  if (!part) part.emplace();
  return *part;
}

}  // namespace

Toolkit::Toolkit() : enclosing_{std::exchange(toolkit_in_use, this)} {}

Toolkit::~Toolkit() {
  window = {};
  removed_views.FreeMadeSince(0);
  toolkit_in_use = enclosing_;
}

Clock& GetClock() { return InUse().clock; }
CGuiContext& GetGuiContext() { return InUse().context; }
CScreenBuffer& GetScreenBuffer() { return InUse().screen_buffer; }
CTimerManager& GetTimerManager() { return MadeOnFirstUse(InUse().timers); }
CAnimationManager& GetAnimationManager() { return MadeOnFirstUse(InUse().animations); }
CFocusManager& GetFocusManager() { return InUse().focus; }
CPointerDispatcher& GetPointerDispatcher() { return InUse().pointer_dispatcher; }
CViewListenerQueue& GetViewListenerQueue() { return InUse().view_listeners; }
CScreenSurface& GetScreenSurface() { return InUse().surface; }
RemovedViews& GetRemovedViews() { return InUse().removed_views; }
RootWindow& GetRootWindow() { return InUse().window; }

}  // namespace velk::gui
