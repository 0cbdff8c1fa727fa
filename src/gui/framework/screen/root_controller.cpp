#include "gui/framework/screen/root_controller.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/pointer_dispatcher.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/framework/views/removed_views.h"

namespace velk::gui {
CRootController::CRootController(CView& screen_view)
    : CViewController{screen_view},
      screen_view_{screen_view},
      tooltip_{screen_view.Add<CLabelBox>()},
      cursor_{CreateCursorImageControl(screen_view)} {
  GetView().SetSize(screen_view.GetWidth(), screen_view.GetHeight());
  cursor_.GetView().SetPosition(screen_view.GetWidth() / 2, screen_view.GetHeight() / 2);
}

Status OpenRootWindow() {
  CloseRootWindow();
  const auto screen_view = MakeRef<CView>();
  screen_view->SetSize(GetScreenWidth(), GetScreenHeight());
  CScreenSurface& surface = GetScreenSurface();
  TRY(surface.Attach(*screen_view));

  auto& root = screen_view->Add<CRootController>();
  GetRootWindow() = {screen_view, &root};
  surface.SetTooltipView(&root.GetTooltip().GetView());
  surface.SetCursorView(&root.GetCursor().GetView());
  GetPointerDispatcher().SetRootView(root.GetView());
  return Status::kSuccess;
}

void CloseRootWindow() {
  GetScreenSurface().Detach();
  GetRootWindow() = {};
  FreeRemovedViews();
}

CRootController& GetRootController() { return *GetRootWindow().controller; }

}  // namespace velk::gui
