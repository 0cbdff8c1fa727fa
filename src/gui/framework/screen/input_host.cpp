#include "gui/framework/input/input_host.h"

#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/screen/screen_surface.h"

namespace velk::gui {
namespace {

// Keeps nothing of its own: it asks the surface, the root window and the loop.
class WindowInputHost final : public InputHost {
 public:
  CView* GetPageView() const override { return GetScreenSurface().GetPageView(); }
  CView* GetCursorView() const override { return GetScreenSurface().GetCursorView(); }
  CView& GetWindowView() const override { return GetRootController().GetView(); }
  bool IsMainLoopStopping() const override { return GetGuiContext().IsMainLoopStopping(); }
};

}  // namespace

InputHost& GetInputHost() {
  // Holds nothing: it forwards to the toolkit in use.
  static WindowInputHost host;
  return host;
}

}  // namespace velk::gui
