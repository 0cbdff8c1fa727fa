#include "gui/frontend/items/item_data.h"

#include "base/text.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

ItemValue ItemValue::Text(std::u16string_view text) {
  return Of(gui::VALUE_STRING, TerminatedBytesOf(std::u16string{text}));
}

bool SetupItemData::TakesFocus() {
  using namespace gui;
  constexpr WidgetType kOperable[] = {
      WIDGET_TYPE_TEXT_BUTTON,      WIDGET_TYPE_TOGGLE_SWITCH, WIDGET_TYPE_LIST_BOX, WIDGET_TYPE_EDIT_BOX,
      WIDGET_TYPE_POPUP_SELECTION,  WIDGET_TYPE_LIST_ROW,      WIDGET_TYPE_CLOCK,    WIDGET_TYPE_IMAGE_BUTTON,
      WIDGET_TYPE_ICON_TEXT_BUTTON, WIDGET_TYPE_TREE_NODE};
  return std::ranges::contains(kOperable, node().widget_type());
}

void SetupItemData::OnKey(engine::ActionCode, gui::KeyReply& reply) {
  reply.handled = true;
  DispatchLastKeyAsHotKey();
}

}  // namespace velk::frontend
