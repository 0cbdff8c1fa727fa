// Draws a separator, a band or a radial glow in the foreground colour of its view.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/framework/views/list_layout.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

enum class PanelStyle : uint8_t {
  kEdgeLine = 0,  // One pixel along the bottom, or along the right edge.
  kBand = 1,
  kGlowFromRight = 4,
  kGlowFromLeft = 5,
  kGlowFromCentre = 6,
};

class CPanelPainter final : public CViewController {
 public:
  CPanelPainter(CView& parent, PanelStyle style, Orientation orientation = Orientation::kHorizontal);

  graphics::IntRect GetPaintArea() const override;
  void Paint(graphics::Canvas& canvas) override;

 private:
  std::optional<graphics::RadialGradient> GetGradient() const;

  PanelStyle style_;
  Orientation orientation_;
};

}  // namespace velk::gui
