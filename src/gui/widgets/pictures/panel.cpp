#include "gui/widgets/pictures/panel.h"

#include "gui/widgets/base/panel_painter.h"

namespace velk::gui {

CPanel::CPanel(CView& parent) : CWidget{parent}, line_{GetFrameView().Add<CPanelPainter>(PanelStyle::kBand).GetView()} {
  constexpr int kThickness = 2;
  SetClassRecord(kClass);
  line_.SetHeight(kThickness);
}

void CPanel::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  const graphics::Colour colour = style().text[Look::kNormal];
  line_.SetForegroundColour(colour != 0 ? colour : graphics::kWhite);
}

void CPanel::OnWidthChanged() {
  CWidget::OnWidthChanged();
  line_.SetWidth(GetFrameView().GetWidth());
}

void CPanel::OnHeightChanged() {
  CWidget::OnHeightChanged();
  line_.SetY(GetFrameView().GetHeight() / 2);
}

}  // namespace velk::gui
