// What the views ask of the screen that shows them. The screen's surface answers; the views know it only by this.
#pragma once

#include "graphics/geometry.h"

namespace velk::gui {

class CView;

class ViewScreen {
 public:
  // Null while there is none.
  virtual CView* GetRootView() const = 0;
  // Empty while nothing is shown.
  virtual graphics::IntRect GetScreenRect() const = 0;
  virtual void RequestRedraw(CView& view) = 0;
  // Has the views rendered that are dirty already.
  virtual void RequestRender() = 0;
  // In screen pixels.
  virtual void AddDirtyRect(const graphics::IntRect& area) = 0;
  virtual void InvalidateAll() = 0;

 protected:
  ~ViewScreen() = default;
};

// The screen's surface, which defines it.
ViewScreen& GetViewScreen();

}  // namespace velk::gui
