#include "gui/frontend/items/item_widgets.h"

#include "gui/framework/input/focus_manager.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/widget_factory.h"

namespace velk::frontend {
namespace {

gui::CView* ViewForChildrenOf(const SetupItemNode* parent) {
  if (!parent) return &gui::GetRootController().GetView();
  return parent->widget() ? parent->widget()->GetContentView() : parent->view();
}

void BindItemWidget(SetupItemNode& node, gui::CWidget& widget) {
  std::vector<gui::AttributeEntry> attributes;
  for (const AttributeRow& row : node.attributes) attributes.push_back(gui::ScaleToScreen(row.Entry()));
  widget.SetOwnerContext(ActionIdOf(node));
  widget.ApplyAttributes(attributes);
  if (node.data().HasHandler()) widget.SetOwnerCallback(FrontEndEventHandler);
  node.Raise(UpdateLevel::kFull);
}

void UpdateItemOptionList(SetupItemNode& node, gui::CWidget& widget) {
  node.shown.record = node.data().BuildItemOptionList();
  if (!std::holds_alternative<std::monostate>(node.shown.record)) widget.SetValueRecord(node.shown.record);
}

void UpdateItemValueText(SetupItemNode& node, gui::CWidget& widget) {
  node.shown.value = node.data().GetItemValueText();
  if (node.shown.value.type == gui::VALUE_NONE) return;
  widget.SetValueType(node.shown.value.type);
  widget.SetUserData(node.shown.value.bytes);
}

bool IsInHiddenItem(const SetupItemNode& node) {
  const SetupItemNode* parent = node.parent();
  return parent && (parent->shown.state == gui::WidgetState::kHidden || IsInHiddenItem(*parent));
}

// The keys must not reach a widget of a page that is hidden.
void RegisterItemFocusable(SetupItemNode& node) {
  if (!node.widget()) return;
  node.widget()->RegisterFocusable();
  if (node.view()->IsFocusable() && IsInHiddenItem(node)) gui::GetFocusManager().Add(node.view(), /*enabled=*/false);
}

void UpdateItemState(SetupItemNode& node, gui::CWidget& widget) {
  node.shown.state = node.data().GetItemState();
  widget.SetState(node.shown.state);
  RegisterItemFocusable(node);
}

void UpdateItemWidget(SetupItemNode& node) {
  gui::CWidget* widget = node.widget();
  if (!widget) return;
  const UpdateLevel level = std::exchange(node.update_level, UpdateLevel::kNone);
  if (level >= UpdateLevel::kFull) UpdateItemOptionList(node, *widget);
  if (level >= UpdateLevel::kValue) UpdateItemValueText(node, *widget);
  if (level >= UpdateLevel::kFull) widget->SetFocusable(node.data().TakesFocus());
  if (level >= UpdateLevel::kState) UpdateItemState(node, *widget);
}

UpdateLevel LevelNeededBy(SetupItemNode& node) {
  SetupItemData& data = node.data();
  if (data.BuildItemOptionList() != node.shown.record) return UpdateLevel::kFull;
  if (data.GetItemValueText() != node.shown.value) return UpdateLevel::kValue;
  return data.GetItemState() != node.shown.state ? UpdateLevel::kState : UpdateLevel::kNone;
}

}  // namespace

void CreateItemWidgets(SetupItemNode& node) {
  node.ForEachItem([](SetupItemNode& item) {
    gui::CView* parent = item.view() ? nullptr : ViewForChildrenOf(item.parent());
    gui::CView* view = parent ? CreateItemWidget(item.widget_type(), *parent) : nullptr;
    if (!view) return;
    item.SetView(*view);
    if (item.widget()) BindItemWidget(item, *item.widget());
  });
}

void RefreshItemValues(SetupItemNode& node) {
  node.ForEachItem([](SetupItemNode& item) {
    if (item.widget() && item.update_level < UpdateLevel::kFull) item.Raise(LevelNeededBy(item));
  });
}

void ApplyItemUpdates(SetupItemNode& node) { node.ForEachItem(UpdateItemWidget); }

void RefreshItems(SetupItemNode& node) {
  RefreshItemValues(node);
  ApplyItemUpdates(node);
}

void RegisterItemFocusables(SetupItemNode& node) { node.ForEachItem(RegisterItemFocusable); }

}  // namespace velk::frontend
