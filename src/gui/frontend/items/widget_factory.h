// The one place where a widget type becomes a widget class.
#pragma once

#include "gui/framework/views/view.h"
#include "gui/widgets/base/widget_type.h"

namespace velk::frontend {

// The view of a new widget under `parent`, or null for a type that has no class.
gui::CView* CreateItemWidget(gui::WidgetType type, gui::CView& parent);

}  // namespace velk::frontend
