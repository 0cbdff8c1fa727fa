// For controls that are built from other widgets.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "gui/framework/text/text_label.h"
#include "gui/widgets/base/widget.h"

namespace velk::gui {

// Makes a control the owner of one of its parts.
void OwnPart(CWidget& part, std::function<void(const WidgetEvent&)> on_event);

// An attribute of a control, and the one that it is to a part.
struct AttributeAlias {
  Attribute outer;
  Attribute inner;
};

// Those of `attributes` that have an alias, under their inner names.
std::vector<AttributeEntry> AttributesForPart(AttributeList attributes, std::span<const AttributeAlias> aliases);

// A label of one line, whose size is given for a screen of 768 lines.
CTextLabel& AddSingleLineLabel(CView& parent, int size, TextAlignment alignment = TextAlignment::kStart);

// Glow, outline and fill, with rounded corners.
void ShowControlFrame(CWidget& control);

}  // namespace velk::gui
