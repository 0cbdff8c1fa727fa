#include "gui/framework/input/keyboard_overlay.h"

#include <algorithm>
#include <utility>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/input/input_host.h"
#include "gui/framework/input/overlay_picture.h"
#include "platform/protocols.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

// Keeps sums of the keyboard's numbers far from overflow.
constexpr int kLargestExtent = 1 << 15;

struct Overlay {
  efi::PointerAdapterProtocol* adapter = nullptr;
  efi::BoardPointerProtocol* real_pointer = nullptr;
  efi::BoardPointerProtocol lent_pointer{};
  efi::GraphicsOutputProtocol lent_output{};
  // Good for as long as its view is.
  KeyboardPanel* panel = nullptr;
  WeakPtr<CView> panel_view;
  OverlayPicture picture;
  bool pinned = false;
  bool shown_for_edit = false;
};

// Connected once by the driver, as every call upward.
KeyboardPanelFactory panel_factory = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): upward
// The board's keyboard is started once in a boot; each run gives its adapter back when it ends.
Overlay overlay;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's alone

bool IsActive() { return overlay.adapter && overlay.adapter->active != 0; }

IntRect ReadWindow() {
  int32_t top = 0;
  int32_t left = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  Ignore(overlay.adapter->GetPosition(overlay.adapter, 0, &top, &left),
         "the keyboard is placed from zeros when it does not say where it is");
  Ignore(overlay.adapter->GetSize(overlay.adapter, &width, &height),
         "the keyboard is placed from zeros when it does not say where it is");
  const auto bounded = [](int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -kLargestExtent, kLargestExtent));
  };
  return IntRect::FromSize(bounded(left), bounded(top), bounded(width), bounded(height));
}

// The window's edges are not the keyboard's.
bool OwnsPoint(int x, int y) {
  if (!IsActive() || IsKeyboardPanelPressed()) return false;
  const IntRect window = ReadWindow();
  return window.Contains(x, y) && x != window.left && y != window.top;
}

Status EFIAPI OverlayGetPointerPosition(efi::BoardPointerProtocol*, uint32_t* x, uint32_t* y, uint32_t* z) {
  if (!overlay.adapter) return Status::kSuccess;
  if (!IsActive()) return Status::kUnsupported;
  const Status status = overlay.real_pointer->GetPosition(overlay.real_pointer, x, y, z);
  if (Succeeded(status) && OwnsPoint(static_cast<int>(*x), static_cast<int>(*y))) return Status::kSuccess;
  *x = *y = *z = 0;
  return Status::kNotReady;
}

Status EFIAPI OverlayGetPointerState(efi::BoardPointerProtocol* self, efi::PointerButton* button) {
  *button = efi::PointerButton::kNone;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  TRY(OverlayGetPointerPosition(self, &x, &y, &z));
  return overlay.adapter ? overlay.real_pointer->GetButton(overlay.real_pointer, button) : Status::kSuccess;
}

Status EFIAPI OverlayQueryMode(efi::GraphicsOutputProtocol*, uint32_t mode, size_t* size,
                               efi::GraphicsModeInformation** info) {
  efi::GraphicsOutputProtocol* device = GetScreenBuffer().GetDevice();
  return device->QueryMode(device, mode, size, info);
}

Status EFIAPI OverlaySetMode(efi::GraphicsOutputProtocol*, uint32_t mode) {
  efi::GraphicsOutputProtocol* device = GetScreenBuffer().GetDevice();
  return device->SetMode(device, mode);
}

// Writing no buffer hides the keyboard. The buffer is always used from its start.
Status EFIAPI OverlayBlt(efi::GraphicsOutputProtocol*, efi::BltPixel* buffer, efi::BltOperation operation,
                         size_t source_x, size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                         size_t height, size_t delta) {
  if (!overlay.adapter || !overlay.panel_view) return Status::kNotFound;
  const size_t stride = delta != 0 ? delta : width;
  if (operation == efi::BltOperation::kVideoToBuffer) {
    if (!buffer) return Status::kInvalidParameter;
    overlay.picture.Read(ReadWindow(), {buffer, source_x, source_y, width, height, stride});
  } else if (operation == efi::BltOperation::kBufferToVideo) {
    buffer ? overlay.picture.Write(ReadWindow(), {buffer, destination_x, destination_y, width, height, stride})
           : overlay.picture.Hide();
  }
  return Status::kSuccess;
}

Status StartAdapter() {
  efi::PointerAdapterProtocol* adapter = TRY(LocateProtocol<efi::PointerAdapterProtocol>());
  overlay.real_pointer = TRY(LocateProtocol<efi::BoardPointerProtocol>());
  overlay.adapter = adapter;
  overlay.lent_pointer = *overlay.real_pointer;
  overlay.lent_pointer.GetPosition = OverlayGetPointerPosition;
  overlay.lent_pointer.GetButton = OverlayGetPointerState;
  overlay.lent_output = {OverlayQueryMode, OverlaySetMode, OverlayBlt, GetScreenBuffer().GetDevice()->mode};
  Ignore(adapter->TakePointer(adapter, &overlay.lent_pointer), "the on-screen keyboard keeps working without this");
  Ignore(adapter->TakeGraphicsOutput(adapter, &overlay.lent_output, true),
         "the on-screen keyboard keeps working without this");
  Ignore(adapter->Start(), "a keyboard that does not start is simply not shown");
  return Status::kSuccess;
}

void MakePanel() {
  overlay.panel = &panel_factory(GetInputHost().GetWindowView());
  overlay.panel_view = &overlay.panel->GetPanelView();
  overlay.panel_view->SetVisible(false);
}

void ShowInFront() {
  HidePointerCursor();
  overlay.panel_view->BringToFront();
}

void HideKeyboard() {
  Ignore(overlay.adapter->Hide(overlay.adapter), "the on-screen keyboard keeps working without this");
  if (overlay.panel_view) overlay.panel_view->SendToBack();
}

}  // namespace

void ConnectKeyboardPanel(KeyboardPanelFactory factory) { panel_factory = factory; }

Status InitPointerCursor() {
  if (!panel_factory) return Status::kNotFound;
  if (!overlay.adapter) TRY(StartAdapter());
  if (!overlay.panel_view) MakePanel();
  return Status::kSuccess;
}

void ReleaseKeyboardAdapter() {
  efi::PointerAdapterProtocol* adapter = overlay.adapter;
  if (!adapter) return;
  Ignore(adapter->Hide(adapter), "nothing more can be done about a release that fails");
  Ignore(adapter->Release(adapter), "nothing more can be done about a release that fails");
  Ignore(adapter->TakeGraphicsOutput(adapter, nullptr, false), "nothing more can be done about a release that fails");
  if (overlay.panel_view) overlay.panel_view->Remove();
  overlay = {};
}

void HidePointerCursor() {
  if (!overlay.adapter || !overlay.panel_view) return;
  Ignore(overlay.adapter->Show(overlay.adapter), "the on-screen keyboard keeps working without this");
  overlay.picture.Reload(ReadWindow(), *overlay.adapter);
  ShowKeyboardOverlayChanges();
}

Status TogglePointerCursor() {
  TRY(InitPointerCursor());
  overlay.pinned = !IsActive();
  overlay.pinned ? ShowInFront() : HideKeyboard();
  return Status::kSuccess;
}

bool IsKeyboardShown() { return IsActive(); }

void KeepKeyboardInFront() {
  if (IsActive() && overlay.panel_view) overlay.panel_view->BringToFront();
}

void RaiseKeyboardForEdit(efi::KeyboardLayout layout) {
  if (Failed(InitPointerCursor())) return;
  Ignore(overlay.adapter->SetLayout(overlay.adapter, layout), "the on-screen keyboard keeps working without this");
  overlay.shown_for_edit = !overlay.pinned;
  if (overlay.pinned) {
    overlay.panel_view->BringToFront();
  } else if (!IsActive()) {
    ShowInFront();
  }
}

void ResetPointerCursor() {
  if (!overlay.adapter) return;
  if (std::exchange(overlay.shown_for_edit, false)) HideKeyboard();
  Ignore(overlay.adapter->SetLayout(overlay.adapter, efi::KeyboardLayout::kNone),
         "the on-screen keyboard keeps working without this");
}

bool IsKeyboardPanelPressed() { return overlay.panel_view && overlay.panel->BlocksPointer(); }

void MoveKeyboardWindow(int left, int top) {
  if (overlay.adapter)
    Ignore(overlay.adapter->SetPosition(overlay.adapter, 0, top, left),
           "the on-screen keyboard keeps working without this");
}

bool CheckPointerOverlap(int x, int y) {
  if (!overlay.adapter) return false;
  const bool overlaps = OwnsPoint(x, y);
  Ignore(overlay.adapter->TakePointer(overlay.adapter, overlaps ? &overlay.lent_pointer : nullptr),
         "the on-screen keyboard keeps working without this");
  return overlaps;
}

void ShowKeyboardOverlayChanges() {
  if (!overlay.adapter || !overlay.panel_view) return;
  const std::optional<OverlayPicture::Change> change = overlay.picture.TakeChange();
  if (!change) return;
  overlay.panel_view->SetVisible(change->visible);
  if (change->visible) overlay.panel->ShowWindow(ReadWindow(), std::as_bytes(change->picture.pixels()));
}

}  // namespace velk::gui
