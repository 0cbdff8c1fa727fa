#include "gui/widgets/controls/inner_widgets.h"

#include <algorithm>

#include "gui/framework/display/screen_factors.h"

namespace velk::gui {

void OwnPart(CWidget& part, std::function<void(const WidgetEvent&)> on_event) {
  constexpr ActionId kAnyItem{1};
  part.SetOwnerContext(kAnyItem);
  part.SetOwnerCallback([on_event = std::move(on_event)](ActionId, const WidgetEvent& event) { on_event(event); });
}

std::vector<AttributeEntry> AttributesForPart(AttributeList attributes, std::span<const AttributeAlias> aliases) {
  std::vector<AttributeEntry> renamed;
  for (const AttributeEntry& entry : attributes) {
    const auto alias = std::ranges::find(aliases, entry.id, &AttributeAlias::outer);
    if (alias != aliases.end()) renamed.emplace_back(entry).id = alias->inner;
  }
  return renamed;
}

CTextLabel& AddSingleLineLabel(CView& parent, int size, TextAlignment alignment) {
  CTextLabel& label = parent.Add<CTextLabel>();
  TextStyle& style = label.EditStyle();
  style.size = ScaleY(size);
  style.horizontal = alignment;
  style.breaks = {.wrap = false, .at_words = false};
  return label;
}

void ShowControlFrame(CWidget& control) {
  control.EditFrameStyle().corner_radius = kControlCornerRadius;
  control.GetView().SetGlow(true);
  control.GetView().SetOutline(true);
  control.GetView().SetFill(true);
}

}  // namespace velk::gui
