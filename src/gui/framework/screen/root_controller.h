// The window of a graphical run. The screen view holds, from the back to the front, the page layer, the tooltip and the
// cursor; only the page layer gets the pointer.
#pragma once

#include "base/status.h"
#include "gui/framework/input/cursor.h"
#include "gui/framework/text/label_box.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

// Its view is the page layer, under which every page is placed.
class CRootController final : public CViewController {
 public:
  explicit CRootController(CView& screen_view);

  CView& GetScreenView() const { return screen_view_; }
  CLabelBox& GetTooltip() const { return tooltip_; }
  CursorImageControl& GetCursor() const { return cursor_; }

 private:
  CView& screen_view_;
  CLabelBox& tooltip_;
  CursorImageControl& cursor_;
};

// Builds the window at the size of the screen buffer's device and hands it to the screen surface and the pointer
// dispatcher. Fails without memory for the screen's picture.
// The screen's view, and the root controller on it, while the window is open.
struct RootWindow {
  RefPtr<CView> screen_view;
  CRootController* controller = nullptr;
};

// That of the toolkit in use.
RootWindow& GetRootWindow();

Status OpenRootWindow();

// Frees every view. Not to be called from a handler.
void CloseRootWindow();

// Only while the window is open.
CRootController& GetRootController();

}  // namespace velk::gui
