// How the pages that are built from forms look.
#pragma once

#include <span>

#include "gui/frontend/items/attribute_table.h"

namespace velk::frontend {

// Beside those of `ControlNode`.
enum FormPageNode : NodeId { kFormPage = 0x20000, kFormList, kBackRow, kBackArrow, kBackButton };

std::span<const AttributeRow> FormPageLook();

}  // namespace velk::frontend
