#include "gui/frontend/items/event_handler.h"

#include "engine/setup_hot_keys.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/setup_run.h"

namespace velk::frontend {
namespace {

struct TickState {
  bool editor_open = false;
};

void HandleRefresh(SetupItemData& item, const gui::WidgetEvent& event) {
  if (const int* editor = event.Get<int>()) {
    SetupRun::Current().Get<TickState>().editor_open = *editor == gui::EDITOR_OPENED;
  } else {
    item.OnTick();
  }
}

void HandleReport(SetupItemData& item, const gui::WidgetEvent& event) {
  switch (event.code) {
    case engine::ACTION_SELECT:
      return item.OnSelect(event);
    case engine::ACTION_ESCAPE:
      return item.OnEscape();
    case gui::ITEM_EVENT_ROW_FOCUS:
      return item.OnRowFocus(!event.HasData());
    case gui::ITEM_EVENT_REFRESH:
      return HandleRefresh(item, event);
    case gui::ITEM_EVENT_FOCUS_IN:
      return item.OnFocusMove(true);
    case gui::ITEM_EVENT_FOCUS_OUT:
      return item.OnFocusMove(false);
    case gui::ITEM_EVENT_HOVER_IN:
      return item.OnHover(true);
    case gui::ITEM_EVENT_HOVER_OUT:
      return item.OnHover(false);
    case gui::ITEM_EVENT_FOCUS:
      return SetCurrentItem(ItemOf(*event.Get<gui::ActionId>()));
    case gui::ITEM_EVENT_FOCUS_REQUEST:
      return item.OnFocusRequest();
    case gui::ITEM_EVENT_EDITING:
      return item.OnEditing();
    default:
      return;
  }
}

void HandleKey(SetupItemData& item, engine::ActionCode action, gui::KeyReply& reply) {
  if (action != engine::ACTION_ESCAPE) return item.OnKey(action, reply);
  reply.handled = true;
  item.OnEscape();
}

}  // namespace

gui::ActionId ActionIdOf(SetupItemNode& node) { return gui::ActionId{reinterpret_cast<uintptr_t>(&node)}; }

SetupItemNode* ItemOf(gui::ActionId id) {
  return id == gui::ActionId::kNoItem ? nullptr : reinterpret_cast<SetupItemNode*>(id);
}

void FrontEndEventHandler(gui::ActionId id, const gui::WidgetEvent& event) {
  const ItemTree node = ItemOf(id);
  if (!node) return;
  if (gui::KeyReply* const* reply = event.Get<gui::KeyReply*>()) {
    HandleKey(node->data(), static_cast<engine::ActionCode>(event.code), **reply);
  } else {
    HandleReport(node->data(), event);
  }
}

void DispatchLastKeyAsHotKey() {
  const efi::KeyRecord key = gui::GetGuiContext().GetLastKey();
  if (!IsModalDialogUp() || key.key.scan_code == efi::ScanCode::kF12) engine::DispatchSetupHotKey(key);
}

bool IsTickRefreshAllowed() { return !SetupRun::Current().Get<TickState>().editor_open; }

}  // namespace velk::frontend
