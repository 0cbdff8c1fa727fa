#include "gui/framework/views/removed_views.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/framework/views/view.h"

namespace velk::gui {
namespace {

std::vector<RefPtr<CView>>& RemovedViews() {
  static std::vector<RefPtr<CView>> views;
  return views;
}

}  // namespace

void KeepRemovedView(RefPtr<CView> view) { RemovedViews().push_back(std::move(view)); }

void FreeRemovedViews() { FreeRemovedViewsMadeSince(0); }

// A view is older than its descendants, so the root of a subtree speaks for all of it. The list is taken aside because
// destructors may remove further views.
void FreeRemovedViewsMadeSince(uint64_t serial) {
  const auto is_due = [serial](const RefPtr<CView>& view) { return view->GetSerial() >= serial; };
  while (std::ranges::any_of(RemovedViews(), is_due)) {
    for (RefPtr<CView>& view : std::exchange(RemovedViews(), {})) {
      if (!is_due(view)) KeepRemovedView(std::move(view));
    }
  }
}

}  // namespace velk::gui
