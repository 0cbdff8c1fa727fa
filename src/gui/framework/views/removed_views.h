// Keeps removed views in memory until no running handler can have a pointer to them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/ref_ptr.h"

namespace velk::gui {

class CView;

class RemovedViews {
 public:
  void Keep(RefPtr<CView> view) { views_.push_back(std::move(view)); }
  // A view is older than its descendants, so the root of a subtree speaks for all of it.
  void FreeMadeSince(uint64_t serial);

 private:
  std::vector<RefPtr<CView>> views_;
};

// Those of the toolkit in use.
RemovedViews& GetRemovedViews();

void KeepRemovedView(RefPtr<CView> view);

// Only for where no handler is running: between two passes of the main loop, and when the window closes.
void FreeRemovedViews();

// For a nested loop: the handler that waits for it knows only the views that were made before it began.
void FreeRemovedViewsMadeSince(uint64_t serial);

}  // namespace velk::gui
