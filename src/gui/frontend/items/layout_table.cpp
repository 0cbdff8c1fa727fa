/*
 * Turns a constant table into a tree in one pass, hanging each row below a node that an earlier
 * row made, then lays the attribute table over the finished tree.
 */
#include "gui/frontend/items/layout_table.h"

#include "gui/frontend/items/plain_items.h"

namespace velk::frontend {

ItemTree BuildItemTree(std::span<const LayoutRow> rows, std::span<const AttributeRow> look,
                       std::initializer_list<NodeId> without) {
  ItemTree root = MakeRef<SetupItemNode>(rows.front().id, rows.front().widget_type);
  for (const LayoutRow& row : rows.subspan(1)) {
    SetupItemNode* parent = row.parent == root->id() ? root.get() : root->FindItemById(row.parent);
    // A row left out gets no node, so the rows below it find no parent and drop out here too.
    if (!parent || std::ranges::contains(without, row.id)) continue;
    SetupItemNode& node = parent->AppendChildItem(row.id, row.widget_type);
    if (row.text != 0 || row.handler) node.SetData<TextItem>(row.text, row.handler);
  }
  ApplyAttributeTable(*root, look);
  return root;
}

}  // namespace velk::frontend
