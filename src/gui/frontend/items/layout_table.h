// The items of a page as a constant table.
#pragma once

#include <initializer_list>

#include "gui/frontend/items/item_node.h"
#include "uefi/hii.h"

namespace velk::frontend {

inline constexpr NodeId kNoParent = UINT32_MAX;

// A row with a text or a handler becomes a `TextItem`; the page gives any other row its data afterwards.
struct LayoutRow {
  NodeId id;
  NodeId parent;
  gui::WidgetType widget_type;
  efi::StringId text = 0;
  void (*handler)() = nullptr;
};

// The first row is the root, and a parent stands before its children. The rows of `without` are left out, and with
// them everything below them.
ItemTree BuildItemTree(std::span<const LayoutRow> rows, std::span<const AttributeRow> look,
                       std::initializer_list<NodeId> without = {});

}  // namespace velk::frontend
