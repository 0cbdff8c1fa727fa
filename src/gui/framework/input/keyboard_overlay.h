// Hosts the board's on-screen keyboard in a panel among the views. Without such a keyboard all of this does nothing.
#pragma once

#include <memory>

#include "base/bytes.h"
#include "gui/framework/views/view.h"
#include "uefi/board/pointer_adapter.h"

namespace velk::gui {

// The widget that frames the keyboard's window.
class KeyboardPanel {
 public:
  virtual CView& GetPanelView() = 0;
  // While it is being dragged, say, the keyboard does not get the pointer.
  virtual bool BlocksPointer() const = 0;
  // Places itself around `window` and shows `colours`, which fill that window or are empty.
  virtual void ShowWindow(const graphics::IntRect& window, Bytes colours) = 0;

 protected:
  ~KeyboardPanel() = default;
};

// Makes a panel that lives as long as its view.
using KeyboardPanelFactory = KeyboardPanel& (*)(CView& parent);
void ConnectKeyboardPanel(KeyboardPanelFactory factory);

struct OverlayState;

// What the keyboard keeps for one run: the board's adapter, the pointer and the screen lent to it, and its panel. In
// use for the length of its scope, in which one made later stands in for it; when it ends, it gives the adapter back.
class [[nodiscard]] KeyboardOverlay {
 public:
  KeyboardOverlay();
  ~KeyboardOverlay();
  KeyboardOverlay(const KeyboardOverlay&) = delete;
  KeyboardOverlay& operator=(const KeyboardOverlay&) = delete;

 private:
  std::unique_ptr<OverlayState> state_;
  OverlayState* enclosing_ = nullptr;
};

// Starts the keyboard and makes its panel, if that has not been done. kNotFound if either cannot be had, or without an
// overlay in use.
Status InitPointerCursor();
// When the run ends, before its window closes.
void ReleaseKeyboardAdapter();

// Shows the keyboard, whatever the name says.
void HidePointerCursor();
// Shows it for good, or hides it.
Status TogglePointerCursor();
bool IsKeyboardShown();
// After another view has come to the front.
void KeepKeyboardInFront();
// For an edit box that is clicked, and that is left again.
void RaiseKeyboardForEdit(efi::KeyboardLayout layout);
void ResetPointerCursor();

// While the panel is being dragged, say.
bool IsKeyboardPanelPressed();
// For the panel, when the user has dragged it.
void MoveKeyboardWindow(int left, int top);

// Whether that point of the screen is the keyboard's, which is then lent the pointer.
bool CheckPointerOverlap(int x, int y);

// The keyboard may draw from a timer, when views must not be touched. Each pass of a loop catches up with this.
void ShowKeyboardOverlayChanges();

}  // namespace velk::gui
