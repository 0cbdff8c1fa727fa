#include "gui/framework/input/keyboard_overlay.h"

#include <algorithm>
#include <utility>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/input/input_host.h"
#include "gui/framework/input/overlay_picture.h"
#include "platform/protocols.h"

namespace velk::gui {

using graphics::IntRect;

// The on-screen keyboard as one run has it.
struct OverlayState {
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

namespace {

// Keeps sums of the keyboard's numbers far from overflow.
constexpr int kLargestExtent = 1 << 15;

// Connected once by the driver, as every call upward.
KeyboardPanelFactory panel_factory = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): upward
// The board's keyboard is started once in a boot; each run's own takes its adapter and gives it back when it ends. The
// keyboard calls the lent pointer and screen without a context of ours, so this is their way to it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the overlays alone write it, as they come and go
OverlayState* in_use = nullptr;

// The overlay in use, once it has taken the board's adapter; null before.
OverlayState* Started() { return in_use && in_use->adapter ? in_use : nullptr; }
OverlayState& Current() { return *in_use; }

bool IsActive() { return Started() && Current().adapter->active != 0; }

IntRect ReadWindow() {
  int32_t top = 0;
  int32_t left = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  efi::PointerAdapterProtocol* adapter = Current().adapter;
  Ignore(adapter->GetPosition(adapter, 0, &top, &left),
         "the keyboard is placed from zeros when it does not say where it is");
  Ignore(adapter->GetSize(adapter, &width, &height),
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
  if (!Started()) return Status::kSuccess;
  if (!IsActive()) return Status::kUnsupported;
  const Status status = Current().real_pointer->GetPosition(Current().real_pointer, x, y, z);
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
  return Started() ? Current().real_pointer->GetButton(Current().real_pointer, button) : Status::kSuccess;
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
  if (!Started() || !Current().panel_view) return Status::kNotFound;
  const size_t stride = delta != 0 ? delta : width;
  if (operation == efi::BltOperation::kVideoToBuffer) {
    if (!buffer) return Status::kInvalidParameter;
    Current().picture.Read(ReadWindow(), {buffer, source_x, source_y, width, height, stride});
  } else if (operation == efi::BltOperation::kBufferToVideo) {
    buffer ? Current().picture.Write(ReadWindow(), {buffer, destination_x, destination_y, width, height, stride})
           : Current().picture.Hide();
  }
  return Status::kSuccess;
}

Status StartAdapter() {
  efi::PointerAdapterProtocol* adapter = TRY(LocateProtocol<efi::PointerAdapterProtocol>());
  Current().real_pointer = TRY(LocateProtocol<efi::BoardPointerProtocol>());
  Current().adapter = adapter;
  Current().lent_pointer = *Current().real_pointer;
  Current().lent_pointer.GetPosition = OverlayGetPointerPosition;
  Current().lent_pointer.GetButton = OverlayGetPointerState;
  Current().lent_output = {OverlayQueryMode, OverlaySetMode, OverlayBlt, GetScreenBuffer().GetDevice()->mode};
  Ignore(adapter->TakePointer(adapter, &Current().lent_pointer), "the on-screen keyboard keeps working without this");
  Ignore(adapter->TakeGraphicsOutput(adapter, &Current().lent_output, true),
         "the on-screen keyboard keeps working without this");
  Ignore(adapter->Start(), "a keyboard that does not start is simply not shown");
  return Status::kSuccess;
}

void MakePanel() {
  Current().panel = &panel_factory(GetInputHost().GetWindowView());
  Current().panel_view = &Current().panel->GetPanelView();
  Current().panel_view->SetVisible(false);
}

void ShowInFront() {
  HidePointerCursor();
  Current().panel_view->BringToFront();
}

void HideKeyboard() {
  Ignore(Current().adapter->Hide(Current().adapter), "the on-screen keyboard keeps working without this");
  if (Current().panel_view) Current().panel_view->SendToBack();
}

}  // namespace

// The board has one adapter: a run inside a run takes it from the enclosing one, which starts it again when it is next
// asked to.
KeyboardOverlay::KeyboardOverlay() : state_(std::make_unique<OverlayState>()) {
  ReleaseKeyboardAdapter();
  enclosing_ = std::exchange(in_use, state_.get());
}

KeyboardOverlay::~KeyboardOverlay() {
  ReleaseKeyboardAdapter();
  in_use = enclosing_;
}

void ConnectKeyboardPanel(KeyboardPanelFactory factory) { panel_factory = factory; }

Status InitPointerCursor() {
  if (!panel_factory || !in_use) return Status::kNotFound;
  if (!Started()) TRY(StartAdapter());
  if (!Current().panel_view) MakePanel();
  return Status::kSuccess;
}

void ReleaseKeyboardAdapter() {
  if (!Started()) return;
  efi::PointerAdapterProtocol* adapter = Current().adapter;
  Ignore(adapter->Hide(adapter), "nothing more can be done about a release that fails");
  Ignore(adapter->Release(adapter), "nothing more can be done about a release that fails");
  Ignore(adapter->TakeGraphicsOutput(adapter, nullptr, false), "nothing more can be done about a release that fails");
  if (Current().panel_view) Current().panel_view->Remove();
  Current() = {};
}

void HidePointerCursor() {
  if (!Started() || !Current().panel_view) return;
  Ignore(Current().adapter->Show(Current().adapter), "the on-screen keyboard keeps working without this");
  Current().picture.Reload(ReadWindow(), *Current().adapter);
  ShowKeyboardOverlayChanges();
}

Status TogglePointerCursor() {
  TRY(InitPointerCursor());
  Current().pinned = !IsActive();
  Current().pinned ? ShowInFront() : HideKeyboard();
  return Status::kSuccess;
}

bool IsKeyboardShown() { return IsActive(); }

void KeepKeyboardInFront() {
  if (IsActive() && Current().panel_view) Current().panel_view->BringToFront();
}

void RaiseKeyboardForEdit(efi::KeyboardLayout layout) {
  if (Failed(InitPointerCursor())) return;
  Ignore(Current().adapter->SetLayout(Current().adapter, layout), "the on-screen keyboard keeps working without this");
  Current().shown_for_edit = !Current().pinned;
  if (Current().pinned) {
    Current().panel_view->BringToFront();
  } else if (!IsActive()) {
    ShowInFront();
  }
}

void ResetPointerCursor() {
  if (!Started()) return;
  if (std::exchange(Current().shown_for_edit, false)) HideKeyboard();
  Ignore(Current().adapter->SetLayout(Current().adapter, efi::KeyboardLayout::kNone),
         "the on-screen keyboard keeps working without this");
}

bool IsKeyboardPanelPressed() { return Started() && Current().panel_view && Current().panel->BlocksPointer(); }

void MoveKeyboardWindow(int left, int top) {
  if (Started())
    Ignore(Current().adapter->SetPosition(Current().adapter, 0, top, left),
           "the on-screen keyboard keeps working without this");
}

bool CheckPointerOverlap(int x, int y) {
  if (!Started()) return false;
  const bool overlaps = OwnsPoint(x, y);
  Ignore(Current().adapter->TakePointer(Current().adapter, overlaps ? &Current().lent_pointer : nullptr),
         "the on-screen keyboard keeps working without this");
  return overlaps;
}

void ShowKeyboardOverlayChanges() {
  if (!Started() || !Current().panel_view) return;
  const std::optional<OverlayPicture::Change> change = Current().picture.TakeChange();
  if (!change) return;
  Current().panel_view->SetVisible(change->visible);
  if (change->visible) Current().panel->ShowWindow(ReadWindow(), std::as_bytes(change->picture.pixels()));
}

}  // namespace velk::gui
