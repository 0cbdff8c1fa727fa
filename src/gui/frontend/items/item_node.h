// Every page and dialog is first a tree of items, and only then a tree of widgets. A node says which widget to make and
// how it looks; its data says what it shows and what it does.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/function_ref.h"
#include "base/ref_ptr.h"
#include "gui/frontend/items/attribute_table.h"
#include "gui/frontend/items/item_data.h"
#include "gui/widgets/base/widget.h"

namespace velk::frontend {

// How much of an item its widget has yet to be told. Each level includes those below it.
enum class UpdateLevel : uint8_t { kNone = 0, kState = 1, kValue = 2, kFull = 4 };

// A node's widget goes with it. Handlers may drop the very tree that they stand on: the dispatcher keeps their node.
class SetupItemNode final : public RefCounted {
 public:
  // What the widget was told last.
  struct Shown {
    gui::ValueRecord record;
    ItemValue value;
    gui::WidgetState state = gui::WidgetState::kNormal;
  };

  // Until it is given data, the item is a container or a decoration.
  SetupItemNode(NodeId id, gui::WidgetType widget_type);
  ~SetupItemNode() override;

  NodeId id() const { return id_; }
  gui::WidgetType widget_type() const { return widget_type_; }
  SetupItemData& data() const { return *data_; }

  // Replaces the data, which must happen before the widget is made.
  template <std::derived_from<SetupItemData> Data, typename... Arguments>
  Data& SetData(Arguments&&... arguments) {
    data_ = std::make_unique<Data>(std::forward<Arguments>(arguments)...);
    data_->node_ = this;
    return static_cast<Data&>(*data_);
  }

  SetupItemNode* parent() const { return parent_; }
  std::span<const RefPtr<SetupItemNode>> children() const { return children_; }
  SetupItemNode& AppendChildItem(NodeId id, gui::WidgetType widget_type);
  void RemoveChildItem(SetupItemNode& child);
  void RemoveChildItems();

  // Depth first, below this node; null when there is none.
  SetupItemNode* FindItemById(NodeId id) const;
  // The same for an item that the page's own table has.
  SetupItemNode& operator[](NodeId id) const { return *FindItemById(id); }
  // This node, and then those below it in order.
  void ForEachItem(FunctionRef<void(SetupItemNode&)> visit);

  // These are null until the widget has been made; the last also for a widget of another kind.
  gui::CWidget* widget() const { return WidgetAs<gui::CWidget>(); }
  gui::CView* view() const { return view_.get(); }
  template <typename Widget>
  Widget* WidgetAs() const {
    return view_ ? view_->GetControllerAs<Widget>() : nullptr;
  }
  void SetView(gui::CView& view) { view_ = &view; }
  void DestroyItemWidgets();

  void Raise(UpdateLevel level) { update_level = std::max(update_level, level); }

  UpdateLevel update_level = UpdateLevel::kFull;
  std::span<const AttributeRow> attributes;
  Shown shown;

 private:
  NodeId id_;
  gui::WidgetType widget_type_;
  std::unique_ptr<SetupItemData> data_;
  SetupItemNode* parent_ = nullptr;
  std::vector<RefPtr<SetupItemNode>> children_;
  WeakPtr<gui::CView> view_;
};

using ItemTree = RefPtr<SetupItemNode>;

// Gives each node of the subtree its rows of the table; one without rows keeps those that it has.
void ApplyAttributeTable(SetupItemNode& root, std::span<const AttributeRow> table);

}  // namespace velk::frontend
