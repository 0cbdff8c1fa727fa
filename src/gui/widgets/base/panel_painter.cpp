#include "gui/widgets/base/panel_painter.h"

namespace velk::gui {

CPanelPainter::CPanelPainter(CView& parent, PanelStyle style, Orientation orientation)
    : CViewController{parent}, style_{style}, orientation_{orientation} {}

graphics::IntRect CPanelPainter::GetPaintArea() const {
  const graphics::IntRect area = GetView().GetLocalBounds();
  if (style_ != PanelStyle::kEdgeLine) return area;
  if (orientation_ == Orientation::kVertical) return {area.right - 1, area.top, area.right, area.bottom};
  return {area.left, area.bottom - 1, area.right, area.bottom};
}

void CPanelPainter::Paint(graphics::Canvas& canvas) {
  const auto gradient = GetGradient();
  const graphics::Colour colour = gradient ? graphics::kBlack : GetView().GetForegroundColour();
  canvas.DrawRect(ToRect(GetPaintArea()), {.colour = colour, .gradient = gradient});
}

std::optional<graphics::RadialGradient> CPanelPainter::GetGradient() const {
  const graphics::Colour colour = GetView().GetForegroundColour();
  const graphics::Rect area = ToRect(GetView().GetLocalBounds());
  const float width = area.width();
  const float middle = area.height() / 2;
  switch (style_) {
    case PanelStyle::kGlowFromRight:
      return graphics::RadialGradient{{width, middle}, width, colour, graphics::kTransparent};
    case PanelStyle::kGlowFromLeft:
      return graphics::RadialGradient{{0, middle}, width, colour, graphics::WithAlpha(colour, 0)};
    case PanelStyle::kGlowFromCentre:
      return graphics::RadialGradient{{width / 2, middle}, width / 2, colour, graphics::kTransparent};
    default:
      return std::nullopt;
  }
}

}  // namespace velk::gui
