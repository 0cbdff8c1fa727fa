#include "gui/framework/views/removed_views.h"

#include <algorithm>
#include <utility>

#include "gui/framework/views/view.h"

namespace velk::gui {

// The list is taken aside because destructors may remove further views.
void RemovedViews::FreeMadeSince(uint64_t serial) {
  const auto is_due = [serial](const RefPtr<CView>& view) { return view->GetSerial() >= serial; };
  while (std::ranges::any_of(views_, is_due)) {
    for (RefPtr<CView>& view : std::exchange(views_, {})) {
      if (!is_due(view)) Keep(std::move(view));
    }
  }
}

void KeepRemovedView(RefPtr<CView> view) { GetRemovedViews().Keep(std::move(view)); }

void FreeRemovedViews() { FreeRemovedViewsMadeSince(0); }

void FreeRemovedViewsMadeSince(uint64_t serial) { GetRemovedViews().FreeMadeSince(serial); }

}  // namespace velk::gui
