/*
 * Shows and hides the root controller's one tooltip box, which gets its look, place and text anew
 * at each showing and becomes visible last.
 */
#include "gui/frontend/items/tooltip.h"

#include "engine/hii_strings.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/frontend/items/theme.h"

namespace velk::frontend {
namespace {

constexpr int kWidth = 115;
constexpr int kHeight = 25;
constexpr int kBelowPointer = 32;
constexpr int kEdgeMargin = 10;

}  // namespace

void ShowTooltip(efi::StringId text, TooltipAtEdge at_edge) {
  auto [x, y] = gui::GetGuiContext().GetPointerPosition();
  // On a screen 1920 wide, x = 1850 would end at 1965, so x becomes 1920 - 115 - 10 = 1795, which
  // passes the width test below.
  if (at_edge == TooltipAtEdge::kMovedLeft && x + kWidth >= gui::GetScreenWidth())
    x = gui::GetScreenWidth() - kWidth - kEdgeMargin;
  // Leaves before the box is touched. At a height of 1080, y = 1022 ends at 1079 and still fits;
  // 1023 does not.
  if (x + kWidth >= gui::GetScreenWidth() || y + kBelowPointer + kHeight >= gui::GetScreenHeight()) return;
  gui::CLabelBox& box = gui::GetRootController().GetTooltip();
  box.GetLabel().EditStyle().size = gui::ScaleY(theme::kLabelSize);
  box.GetLabel().GetView().SetForegroundColour(theme::kText);
  box.GetView().SetBackgroundColour(theme::kLine);
  box.GetView().SetPosition(x, y + kBelowPointer);
  box.GetView().SetSize(kWidth, kHeight);
  box.SetText(engine::EngineText(text));
  box.GetView().SetVisible(true);
}

void HideTooltip() { gui::GetRootController().GetTooltip().GetView().SetVisible(false); }

}  // namespace velk::frontend
