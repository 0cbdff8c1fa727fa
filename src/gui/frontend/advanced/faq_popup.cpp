#include "gui/frontend/advanced/faq_popup.h"

#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

enum : NodeId { kPopup, kCard, kNote };

constexpr LayoutRow kLayout[] = {
    {kPopup, kNoParent, gui::WIDGET_TYPE_POPUP_PAGE},
    {kCard, kPopup, gui::WIDGET_TYPE_PICTURE},
    {kNote, kPopup, gui::WIDGET_TYPE_TEXT_ITEM, strings::kFaqText},
};

constexpr auto kLook = AttributeTable(
    Node(kPopup, Bounds(784, 624, 224, 96)), Node(kCard, Bounds(0, 0, 224, 96), Picture(pictures::kFaqCard)),
    Node(kNote, Bounds(56, 8, 160, 80), theme::Font(theme::kValueSize), theme::kMiddle));

struct FaqPopup {
  ItemTree root = BuildItemTree(kLayout, kLook);
};

}  // namespace

void ShowFaqPopup(bool shown) {
  SetupItemNode& popup = *SetupRun::Current().Get<FaqPopup>().root;
  CreateItemWidgets(popup);
  RefreshItems(popup);
  popup.view()->SetVisible(shown);
  if (shown) popup.view()->BringToFront();
}

}  // namespace velk::frontend
