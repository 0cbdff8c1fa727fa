#include "gui/widgets/base/attributes.h"

#include <algorithm>
#include <array>

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {
namespace {

using enum Attribute;

constexpr std::array kHorizontalLengths{kX,           kWidth,       kContentOffsetX, kTextX,        kTextInset,
                                        kIconSize,    kLabelWidth,  kChartOffsetX,   kChartOffsetY, kPlotOriginX,
                                        kPlotOriginY, kFixedHeight, kLabelX,         kLabelY,       kArrowWidth,
                                        kFieldWidth};
constexpr std::array kVerticalLengths{kY, kHeight, kContentOffsetY, kFontSize, kArrowHeight, kFieldHeight};

}  // namespace

AttributeEntry ScaleToScreen(const AttributeEntry& entry) {
  if (std::ranges::contains(kHorizontalLengths, entry.id)) return {entry.id, ScaleX(entry.AsInt())};
  if (std::ranges::contains(kVerticalLengths, entry.id)) return {entry.id, ScaleY(entry.AsInt())};
  return entry;
}

}  // namespace velk::gui
