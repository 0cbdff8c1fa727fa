#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

SetupItemNode::SetupItemNode(NodeId id, gui::WidgetType widget_type) : id_(id), widget_type_(widget_type) {
  SetData<SetupItemData>();
}

SetupItemNode::~SetupItemNode() {
  DestroyItemWidgets();
  RemoveChildItems();
}

SetupItemNode& SetupItemNode::AppendChildItem(NodeId id, gui::WidgetType widget_type) {
  SetupItemNode& child = *children_.emplace_back(MakeRef<SetupItemNode>(id, widget_type));
  child.parent_ = this;
  return child;
}

void SetupItemNode::RemoveChildItem(SetupItemNode& child) {
  child.parent_ = nullptr;
  child.DestroyItemWidgets();
  std::erase(children_, &child);
}

void SetupItemNode::RemoveChildItems() {
  while (!children_.empty()) RemoveChildItem(*children_.back());
}

SetupItemNode* SetupItemNode::FindItemById(NodeId id) const {
  for (const auto& child : children_) {
    if (SetupItemNode* found = child->id_ == id ? child.get() : child->FindItemById(id)) return found;
  }
  return nullptr;
}

// By index and with a reference, because a visit may call a driver or move the focus, and so change the tree.
void SetupItemNode::ForEachItem(FunctionRef<void(SetupItemNode&)> visit) {
  const RefPtr<SetupItemNode> keep{this};
  visit(*this);
  for (size_t index = 0; index < children_.size(); ++index) children_[index]->ForEachItem(visit);
}

void SetupItemNode::DestroyItemWidgets() {
  if (view_) view_->Remove();
}

void ApplyAttributeTable(SetupItemNode& root, std::span<const AttributeRow> table) {
  root.ForEachItem([table](SetupItemNode& node) {
    if (const auto rows = RowsOf(table, node.id()); !rows.empty()) node.attributes = rows;
    node.Raise(UpdateLevel::kFull);
  });
}

}  // namespace velk::frontend
