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
  attributes.reserve(node.attributes.size());
  for (const AttributeRow& row : node.attributes) attributes.push_back(gui::ScaleToScreen(row.Entry()));
  gui::OwnerCallback callback = node.data().HasHandler() ? gui::OwnerCallback{FrontEndEventHandler} : nullptr;
  widget.Bind({.owner = gui::WidgetOwner{ActionIdOf(node), attributes, std::move(callback)}});
  node.Raise(UpdateLevel::kFull);
}

bool IsInHiddenItem(const SetupItemNode& node) {
  const SetupItemNode* parent = node.parent();
  return parent && (parent->shown.state == gui::WidgetState::kHidden || IsInHiddenItem(*parent));
}

// The keys must not reach a widget of a page that is hidden.
void KeepHiddenItemOutOfFocus(SetupItemNode& node) {
  if (node.view()->IsFocusable() && IsInHiddenItem(node)) gui::GetFocusManager().Add(node.view(), /*enabled=*/false);
}

void RegisterItemFocusable(SetupItemNode& node) {
  if (!node.widget()) return;
  node.widget()->RegisterFocusable();
  KeepHiddenItemOutOfFocus(node);
}

// Asks the item what its update level calls for, and tells the widget what has been asked again.
gui::WidgetBinding AskItem(SetupItemNode& node, UpdateLevel level) {
  gui::WidgetBinding binding;
  SetupItemData& data = node.data();
  if (level >= UpdateLevel::kFull) {
    node.shown.record = data.BuildItemOptionList();
    if (!std::holds_alternative<std::monostate>(node.shown.record)) binding.record = node.shown.record;
  }
  if (level >= UpdateLevel::kValue) {
    node.shown.value = data.GetItemValueText();
    if (node.shown.value.type != gui::VALUE_NONE) binding.value = {node.shown.value.type, node.shown.value.bytes};
  }
  if (level >= UpdateLevel::kFull) binding.focusable = data.TakesFocus();
  if (level >= UpdateLevel::kState) binding.state = node.shown.state = data.GetItemState();
  return binding;
}

void UpdateItemWidget(SetupItemNode& node) {
  gui::CWidget* widget = node.widget();
  if (!widget) return;
  gui::WidgetBinding binding = AskItem(node, std::exchange(node.update_level, UpdateLevel::kNone));
  const bool state_told = binding.state.has_value();
  widget->Bind(std::move(binding));
  if (state_told) KeepHiddenItemOutOfFocus(node);
}

UpdateLevel LevelNeededBy(SetupItemNode& node) {
  SetupItemData& data = node.data();
  if (data.BuildItemOptionList() != node.shown.record) return UpdateLevel::kFull;
  if (data.GetItemValueText() != node.shown.value) return UpdateLevel::kValue;
  return data.GetItemState() != node.shown.state ? UpdateLevel::kState : UpdateLevel::kNone;
}

// Every widget that is made or told something new would have its parent arrange all its children again. The parents
// wait until the whole tree has been gone through, and then arrange once each, the innermost first.
class HeldLayouts {
 public:
  HeldLayouts() = default;
  HeldLayouts(const HeldLayouts&) = delete;
  HeldLayouts& operator=(const HeldLayouts&) = delete;
  ~HeldLayouts() {
    for (auto view = held_.rbegin(); view != held_.rend(); ++view) {
      (*view)->SetLayoutPaused(false);
      (*view)->Arrange();
    }
  }

  // One that is paused already belongs to someone else.
  void Hold(gui::CView* view) {
    if (!view || view->IsLayoutPaused()) return;
    view->SetLayoutPaused(true);
    held_.emplace_back(view);
  }

 private:
  std::vector<RefPtr<gui::CView>> held_;
};

}  // namespace

void CreateItemWidgets(SetupItemNode& node) {
  HeldLayouts held;
  node.ForEachItem([&held](SetupItemNode& item) {
    gui::CView* parent = item.view() ? nullptr : ViewForChildrenOf(item.parent());
    held.Hold(parent);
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
