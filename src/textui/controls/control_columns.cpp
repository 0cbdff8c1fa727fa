#include "textui/controls/control_columns.h"

#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

constexpr int kWideColumns = 100;
constexpr ControlColumns kWide{.control_margin = 2, .prompt_column_width = 37, .prompt_margin = 2};
constexpr ControlColumns kNarrow{.control_margin = 2, .prompt_column_width = 24, .prompt_margin = 2};

}  // namespace

ControlColumns CurrentControlColumns() { return Columns() == kWideColumns ? kWide : kNarrow; }

}  // namespace velk::textui
