// Repaints the screen only where something changed. Requests are collected and served by the next pass of the loop:
// first the dirty views are rendered, then the dirty rectangles are composed and copied to the device.
#pragma once

#include "base/ref_ptr.h"
#include "base/status.h"
#include "graphics/bitmap.h"
#include "gui/framework/display/dirty_list.h"
#include "gui/framework/loop/slot_table.h"
#include "gui/framework/views/view.h"
#include "gui/framework/views/view_screen.h"

namespace velk::gui {

class CScreenSurface final : public ViewScreen {
 public:
  // Shows `root`, whose bounds are the screen's. Fails without memory for the picture.
  Status Attach(CView& root);
  void Detach();

  // Each is null while there is none.
  CView* GetRootView() const override { return root_view_.get(); }
  CView* GetCursorView() const { return cursor_view_.get(); }
  CView* GetTooltipView() const { return tooltip_view_.get(); }
  // Gets the keys while nothing has the focus.
  CView* GetPageView() const { return page_view_.get(); }
  void SetCursorView(CView* view) { cursor_view_ = view; }
  void SetTooltipView(CView* view) { tooltip_view_ = view; }
  void SetPageView(CView* view) { page_view_ = view; }

  // Empty while nothing is attached.
  graphics::IntRect GetScreenRect() const override { return picture_.bounds(); }
  // What the screen showed after the last flush.
  const graphics::Bitmap& GetBitmap() const { return picture_; }

  void RequestRedraw(CView& view) override;
  // Has the views rendered that are dirty already.
  void RequestRender() override;
  // In screen pixels. Views call this through `CView::Invalidate`.
  void AddDirtyRect(const graphics::IntRect& area) override;
  void InvalidateAll() override { AddDirtyRect(GetScreenRect()); }

 private:
  void Render();
  void Flush();

  WeakPtr<CView> root_view_;
  WeakPtr<CView> cursor_view_;
  WeakPtr<CView> tooltip_view_;
  WeakPtr<CView> page_view_;
  graphics::Bitmap picture_;
  DirtyList dirty_;
  Slot redraw_listener_;
  Slot flush_listener_;
  bool was_blurring_ = false;
};

// That of the toolkit in use (`Toolkit`, in screen/).
CScreenSurface& GetScreenSurface();

}  // namespace velk::gui
