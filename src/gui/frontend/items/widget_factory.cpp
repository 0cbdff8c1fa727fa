/*
 * Makes a widget from its type by way of a constant table that pairs each type with a creation
 * function. The function adds the widget to the given parent and hands back its view, so a caller
 * works with a `CView` whatever the class behind it. The table is searched anew at each call, and
 * nothing is kept between calls.
 */
#include "gui/frontend/items/widget_factory.h"

#include "gui/framework/display/screen_factors.h"
#include "gui/widgets/containers/list_containers.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/popup_menu.h"
#include "gui/widgets/containers/reorder_containers.h"
#include "gui/widgets/containers/setup_item_row.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/controls/clock_display.h"
#include "gui/widgets/controls/date_time_control.h"
#include "gui/widgets/controls/edit_box.h"
#include "gui/widgets/controls/icon_text_button.h"
#include "gui/widgets/controls/list_box.h"
#include "gui/widgets/controls/list_row.h"
#include "gui/widgets/controls/popup_selection.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "gui/widgets/pictures/curve_preview.h"
#include "gui/widgets/pictures/dial_gauge.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/widgets/pictures/panel.h"
#include "gui/widgets/pictures/picture.h"
#include "gui/widgets/pictures/progress_bar.h"
#include "gui/widgets/pictures/slide_image.h"
#include "gui/widgets/pictures/spin_animation.h"
#include "gui/widgets/text/text_button.h"
#include "gui/widgets/text/text_item.h"

namespace velk::frontend {
namespace {

using namespace gui;

// Each widget class gets its own instance with one common signature, which is what lets their
// addresses stand side by side in the table.
template <typename Widget>
CView& Create(CView& parent) {
  return parent.Add<Widget>().GetView();
}

// There is no widget class here, so the plain child view is itself the result. It takes the
// screen's size as it is at this moment; nothing here follows a later change of resolution.
CView& CreateBareView(CView& parent) {
  CView& view = parent.AddChild();
  view.SetSize(GetScreenWidth(), GetScreenHeight());
  return view;
}

struct WidgetClass {
  WidgetType type;
  // A plain function pointer holds no state of its own, so the whole table can be a compile-time
  // constant.
  CView& (*create)(CView& parent);
};

// A type can be made only if it stands here. The order matters only for a type listed twice, whose
// first entry would win. The bare view is the one entry that does not go through `Create`.
constexpr WidgetClass kClasses[] = {
    {WIDGET_TYPE_TEXT_ITEM, Create<CTextItem>},
    {WIDGET_TYPE_TEXT_BUTTON, Create<CTextButton>},
    {WIDGET_TYPE_TOGGLE_SWITCH, Create<CToggleSwitch>},
    {WIDGET_TYPE_LIST_BOX, Create<CListBox>},
    {WIDGET_TYPE_PICTURE, Create<CPicture>},
    {WIDGET_TYPE_EDIT_BOX, Create<CEditBox>},
    {WIDGET_TYPE_VIEW, CreateBareView},
    {WIDGET_TYPE_POPUP_SELECTION, Create<CPopupSelection>},
    {WIDGET_TYPE_VERTICAL_SCALE, Create<CVerticalScale>},
    {WIDGET_TYPE_DATE, Create<CDateControl>},
    {WIDGET_TYPE_TIME, Create<CTimeControl>},
    {WIDGET_TYPE_PROGRESS_BAR, Create<CProgressBar>},
    {WIDGET_TYPE_LIST_ROW, Create<CSelectableListRow>},
    {WIDGET_TYPE_CLOCK, Create<CClockDisplay>},
    {WIDGET_TYPE_CURVE_PREVIEW, Create<CCurvePreview>},
    {WIDGET_TYPE_LABELED_PICTURE, Create<CLabeledPicture>},
    {WIDGET_TYPE_PANEL, Create<CPanel>},
    {WIDGET_TYPE_SPIN_ANIMATION, Create<CSpinAnimation>},
    {WIDGET_TYPE_SLIDE_IMAGE, Create<CSlideImage>},
    {WIDGET_TYPE_IMAGE_BUTTON, Create<CImageButton>},
    {WIDGET_TYPE_ICON_TEXT_BUTTON, Create<CIconTextButton>},
    {WIDGET_TYPE_PAGE, Create<CPageContainer>},
    {WIDGET_TYPE_VERTICAL_LIST, Create<CVerticalListContainer>},
    {WIDGET_TYPE_HORIZONTAL_LIST, Create<CHorizontalListContainer>},
    {WIDGET_TYPE_SETUP_ITEM_ROW, Create<CSetupItemRow>},
    {WIDGET_TYPE_POPUP_MENU, Create<CPopupMenuContainer>},
    {WIDGET_TYPE_REORDER, Create<CReorderContainer>},
    {WIDGET_TYPE_SCROLL_REORDER, Create<CScrollReorderContainer>},
    {WIDGET_TYPE_TREE_NODE, Create<CTreeNodeContainer>},
    {WIDGET_TYPE_FAN_CURVE_CHART, Create<CFanCurveChart>},
    {WIDGET_TYPE_POPUP_PAGE, Create<CPopupPageContainer>},
    {WIDGET_TYPE_SETUP_PAGE, Create<CVelkSetupPageContainer>},
};

}  // namespace

CView* CreateItemWidget(WidgetType type, CView& parent) {
  // Compares the `type` member alone. `WIDGET_TYPE_VIEW`, for example, stops at the seventh entry,
  // whose function is `CreateBareView`.
  const auto* found = std::ranges::find(kClasses, type, &WidgetClass::type);
  // The end of the table has to be ruled out before `found` is read. For a type without an entry
  // no function runs, so `parent` gains no child.
  return found == std::end(kClasses) ? nullptr : &found->create(parent);
}

}  // namespace velk::frontend
