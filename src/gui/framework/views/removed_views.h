// Keeps removed views in memory until no running handler can have a pointer to them.
#pragma once

#include <cstdint>

#include "base/ref_ptr.h"

namespace velk::gui {

class CView;

void KeepRemovedView(RefPtr<CView> view);

// Only for where no handler is running: between two passes of the main loop, and when the window closes.
void FreeRemovedViews();

// For a nested loop: the handler that waits for it knows only the views that were made before it began.
void FreeRemovedViewsMadeSince(uint64_t serial);

}  // namespace velk::gui
