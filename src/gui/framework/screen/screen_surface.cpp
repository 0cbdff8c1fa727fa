#include "gui/framework/screen/screen_surface.h"

#include <utility>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/compositor.h"

namespace velk::gui {

using graphics::IntRect;

Status CScreenSurface::Attach(CView& root) {
  Detach();
  picture_ = TRY(graphics::Bitmap::Create(root.GetWidth(), root.GetHeight()));
  // The picture is only ever copied out, so keeping a record of its cover would be wasted work.
  picture_.ForgetCover();
  root_view_ = &root;
  redraw_listener_ = GetGuiContext().AddEventListener(GUI_EVENT_REDRAW, [this] { Render(); });
  flush_listener_ = GetGuiContext().AddEventListener(GUI_EVENT_FLUSH, [this] { Flush(); });
  RequestRender();
  InvalidateAll();
  return Status::kSuccess;
}

void CScreenSurface::Detach() { *this = {}; }

void CScreenSurface::RequestRedraw(CView& view) {
  view.MarkDirty();
  RequestRender();
}

void CScreenSurface::RequestRender() { GetGuiContext().Request(GUI_EVENT_REDRAW); }

void CScreenSurface::AddDirtyRect(const IntRect& area) {
  const IntRect shown = area.Intersection(GetScreenRect());
  if (!shown.IsEmpty()) dirty_.Add(shown, GetScreenRect());
  // Even a view that is off the screen may blur what is on it. Otherwise such a flush finds nothing to do.
  GetGuiContext().Request(GUI_EVENT_FLUSH);
}

void CScreenSurface::Render() {
  if (root_view_) root_view_->Render();
}

void CScreenSurface::Flush() {
  if (!root_view_) return;
  // A blur spreads every change over the whole screen, and so does its end.
  const bool blurring = root_view_->HasBlurringView();
  if (std::exchange(was_blurring_, blurring) || blurring) dirty_.Add(GetScreenRect(), GetScreenRect());

  const DirtyList dirty = std::exchange(dirty_, {});
  for (const IntRect& area : dirty.rects()) {
    if (!area.IsEmpty()) Compositor::Compose(*root_view_, picture_, area, blurring);
  }
  GetScreenBuffer().BlitRects(dirty.rects(), picture_);
}

ViewScreen& GetViewScreen() { return GetScreenSurface(); }

}  // namespace velk::gui
