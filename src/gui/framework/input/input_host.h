// What the input asks of the window and of the loop above it. The window's side defines it, and input knows it only
// by this.
#pragma once

namespace velk::gui {

class CView;

class InputHost {
 public:
  // Gets the keys while nothing has the focus. Null while there is none.
  virtual CView* GetPageView() const = 0;
  // Null while there is none.
  virtual CView* GetCursorView() const = 0;
  // The view that the on-screen keyboard's panel goes into; only while the window is open.
  virtual CView& GetWindowView() const = 0;
  virtual bool IsMainLoopStopping() const = 0;

 protected:
  ~InputHost() = default;
};

InputHost& GetInputHost();

}  // namespace velk::gui
