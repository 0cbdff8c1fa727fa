#include "gui/widgets/controls/pointer_panel.h"

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

constexpr graphics::Colour kFrameColour = 0xFFF08040;
constexpr graphics::Colour kPictureBackground = 0xFFEFEFEF;
constexpr int kBorder = 2;
constexpr int kFirstHeaderHeight = 15;
constexpr int kHeadersPerPicture = 5;

}  // namespace

CPointerPanel::CPointerPanel(CView& parent) : CWidget{parent}, picture_{GetFrameView().AddChild()} {
  SetClassRecord(kClass);
  SetFocusable(true);
  GetView().SetBackgroundColour(kFrameColour);
  picture_.SetBackgroundColour(kPictureBackground);
  picture_.SetAcceptsPointer(true);
  picture_.SetPosition(kBorder, kFirstHeaderHeight);
}

void CPointerPanel::ShowWindow(const graphics::IntRect& window, Bytes colours) {
  if (window.height() > 0) picture_.SetY(window.height() / kHeadersPerPicture);
  const int header = picture_.GetY();
  // The keyboard learns of a drag only when it ends.
  if (!held_) GetView().SetPosition(window.left - kBorder, window.top - header);
  GetView().SetSize(window.width() + 2 * kBorder, header + window.height() + kBorder);
  picture_.SetSize(window.width(), window.height());
  picture_.SetShowImage(!colours.empty());
  if (!colours.empty()) picture_.SetImageFromMemory(colours, efi::PointerAdapterProtocol::kGuid);
}

void CPointerPanel::OnPointerDown(const PointerEvent& event) {
  SetDragMode(event.hit == &GetView() ? DragMode::kMove : DragMode::kNone);
  CWidget::OnPointerDown(event);
  held_ = true;
}

void CPointerPanel::OnPointerUp(const PointerEvent& event) {
  CWidget::OnPointerUp(event);
  held_ = false;
  SetDragMode(DragMode::kNone);
  KeepOnScreen();
  MoveKeyboardWindow(picture_.GetAbsX(), picture_.GetAbsY());
}

void CPointerPanel::KeepOnScreen() {
  CView& panel = GetView();
  const DragLimits screen{{0, GetScreenWidth() - panel.GetWidth()}, {0, GetScreenHeight() - panel.GetHeight()}};
  MoveWithin(panel, Axes::kBoth, screen, panel.GetX(), panel.GetY());
}

}  // namespace velk::gui
