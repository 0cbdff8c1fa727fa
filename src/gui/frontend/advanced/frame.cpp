/*
 * Builds the one tree of items that surrounds the pages of advanced mode and keeps it for the run.
 * Two constant tables drive it: one lists nodes with their parents, texts and handlers, the other
 * gives places and looks. BuildAdvancedFrame joins them, then puts in the items that need
 * behaviour of their own. AdvancedFrame, AppendTab and ShowControlHelp work on that same stored
 * tree. Tabs are not in the layout; they are appended later and take their look from the same
 * table.
 */
#include "gui/frontend/advanced/frame.h"

#include "boot/item_control.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/faq_popup.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/advanced/monitor_panel.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/items/tooltip.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/setup_item_row.h"
#include "gui/widgets/text/text_button.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using namespace gui;

// A row names its parent by id, and a parent stands before its children. The language, favourites,
// fan, hot keys and FAQ buttons have neither text nor handler here, because BuildAdvancedFrame
// gives them a HoverButton. The id kBottomSeparator stands in two rows, so both separators share
// one look and a lookup by that id cannot tell them apart.
constexpr LayoutRow kLayout[] = {
    {kFrame, kNoParent, WIDGET_TYPE_PAGE},
    {kLogo, kFrame, WIDGET_TYPE_PICTURE},
    {kProductName, kFrame, WIDGET_TYPE_TEXT_ITEM, strings::kProductName},
    {kModeName, kFrame, WIDGET_TYPE_TEXT_ITEM, strings::kAdvancedMode},
    {kTabRule, kFrame, WIDGET_TYPE_PICTURE},
    {kPagePanel, kFrame, WIDGET_TYPE_PICTURE},
    {kHelpPanel, kFrame, WIDGET_TYPE_PICTURE},
    {kHelpText, kFrame, WIDGET_TYPE_TEXT_ITEM, strings::kEmpty},
    {kBottomBand, kFrame, WIDGET_TYPE_PICTURE},
    {kVersion, kFrame, WIDGET_TYPE_TEXT_ITEM, strings::kVersionLine},
    {kTicker, kFrame, WIDGET_TYPE_PAGE},
    {kMonitorBackground, kTicker, WIDGET_TYPE_PICTURE},
    {kMonitorPanel, kTicker, WIDGET_TYPE_SETUP_ITEM_ROW},
    {kSetupPage, kFrame, WIDGET_TYPE_SETUP_PAGE},
    {kTabBar, kSetupPage, WIDGET_TYPE_HORIZONTAL_LIST},
    {kContent, kSetupPage, WIDGET_TYPE_PAGE},
    {kHeader, kFrame, WIDGET_TYPE_PAGE},
    {kClock, kHeader, WIDGET_TYPE_CLOCK, 0, [] { ConnectedFeaturePages().OpenDateTimePage(); }},
    {kFeatureButtons, kHeader, WIDGET_TYPE_HORIZONTAL_LIST},
    {kLanguageButton, kFeatureButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kFavouritesButton, kFeatureButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kFanButton, kFeatureButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kHotKeysButton, kFeatureButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kBottomBar, kFrame, WIDGET_TYPE_SETUP_ITEM_ROW},
    {kLastModifiedButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON, strings::kLastModifiedButton, ShowLastModifiedPage},
    {kBottomSeparator, kBottomBar, WIDGET_TYPE_PICTURE},
    {kEasyModeButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON, strings::kEasyModeButton,
     [] { ConnectedFeaturePages().ShowEasyMode(); }},
    {kBottomSeparator, kBottomBar, WIDGET_TYPE_PICTURE},
    {kFaqButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON},
};

constexpr auto Navigation(NavigationMode mode) { return Set(Attribute::kNavigationMode, mode); }

// As wide as its text, in whatever language.
constexpr auto FittedButton(int height) {
  // The width of 0 is no real size, since kFitButtonToText lets the text decide it; only the
  // height is fixed.
  return Join(Size(0, height), On(Attribute::kFitButtonToText), Set(Attribute::kLabelWidth, 300), theme::kMiddle);
}

constexpr auto kBarButton =
    Join(FittedButton(28), theme::Font(theme::kValueSize), theme::ActiveText(theme::kAccent, theme::kMuted));

constexpr auto FeatureButton(uint16_t icon) {
  return Join(kBarButton, Set(Attribute::kButtonStyle, ButtonStyle::kIconLeft), Set(Attribute::kIconSize, 20),
              Set(Attribute::kIconId, icon), On(Attribute::kToggleItem));
}

// The same underline serves a focused tab with and without the pointer over it, so hovering does
// not change the mark of the current tab.
constexpr auto kTabLook =
    Join(FittedButton(40), theme::Font(theme::kTabSize, theme::kMuted, theme::kMedium),
         theme::ActiveText(theme::kAccent, theme::kText), Set(Attribute::kAccentColour, theme::kAccent),
         Set(Attribute::kTextX, 8), Set(Attribute::kFocusedImageId, pictures::kTabUnderline),
         Set(Attribute::kHoverFocusedImageId, pictures::kTabUnderline));

// Bounds count from the parent. The setup page starts at (16, 70), so the content at (8, 60) lands
// at (24, 130), 8 inside the top left corner of the page panel at (16, 122). The tab bar ends at
// 70 + 40 = 110, level with the end of the rule at 109. Panel and rule hang from kFrame, so moving
// kSetupPage means moving them by the same amount.
constexpr auto kLook = AttributeTable(
    Node(kFrame, theme::kWholeScreen, Background(theme::kBackground), Navigation(NavigationMode::kTabCycles)),
    Node(kLogo, Bounds(20, 19, 32, 28), Picture(pictures::kLogoMark)),
    Node(kProductName, Bounds(62, 14, 150, 24), theme::Font(theme::kTitleSize, theme::kText, theme::kMedium)),
    Node(kModeName, Bounds(62, 38, 150, 18), theme::Font(theme::kLabelSize, theme::kMuted)),
    Node(kTabRule, Bounds(16, 109, 992, 1), Background(theme::kLine)),
    Node(kPagePanel, Bounds(16, 122, 756, 484), Picture(pictures::kPageCard)),
    Node(kHelpPanel, Bounds(16, 618, 756, 94), Picture(pictures::kHelpCard)),
    Node(kHelpText, Bounds(62, 634, 694, 72), theme::Font(theme::kValueSize, theme::kMuted)),
    Node(kBottomBand, Bounds(0, 724, 1024, 44), Background(theme::kPanel)),
    Node(kVersion, Bounds(20, 724, 420, 44), theme::Font(theme::kLabelSize, theme::kMuted), theme::kMiddle),
    Node(kTicker, Bounds(784, 122, 224, 590), Set(Attribute::kRefreshPeriod, 1)),
    Node(kMonitorBackground, Bounds(0, 0, 224, 590), Picture(pictures::kMonitorCard)),
    Node(kMonitorPanel, Bounds(0, 0, 224, 590), Insets(16, 14)), Node(kSetupPage, Bounds(16, 70, 992, 536)),
    Node(kTabBar, Bounds(0, 0, 992, 40), Set(Attribute::kListStart, 12), Set(Attribute::kListSpacing, 30),
         On(Attribute::kActivateOnMove), On(Attribute::kTrackFocus)),
    Node(kTab, kTabLook),
    Node(kContent, Bounds(8, 60, 742, 468), On(Attribute::kClipChildren), Navigation(NavigationMode::kTransparent)),
    Node(kHeader, Bounds(212, 8, 796, 50)),
    Node(kClock, Bounds(0, 0, 190, 50), theme::Font(theme::kLabelSize),
         theme::ActiveText(theme::kAccent, theme::kMuted)),
    Node(kFeatureButtons, Bounds(274, 11, 522, 28), Set(Attribute::kListSpacing, 22), On(Attribute::kNoWrap)),
    Node(kLanguageButton, FeatureButton(pictures::kLanguageIcon)),
    Node(kFavouritesButton, FeatureButton(pictures::kFavouritesIcon)),
    Node(kFanButton, FeatureButton(pictures::kFanIcon)), Node(kHotKeysButton, FeatureButton(pictures::kKeyboardIcon)),
    Node(kBottomBar, Bounds(448, 732, 560, 28), Set(Attribute::kRowDirection, RowDirection::kFromBottomRight)),
    Node(kLastModifiedButton, kBarButton), Node(kEasyModeButton, kBarButton),
    Node(kFaqButton, kBarButton, On(Attribute::kToggleItem)),
    Node(kBottomSeparator, Size(29, 28), Picture(pictures::kBarSeparator)));

// Gets the keys that no widget has used, and the tick of the shown page.
class FrameItem final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnEscape() override {
    // Escape first climbs to the parent form; the question about leaving setup comes only when
    // there was none to go to.
    if (!GoToParentForm()) ConfirmExitWithoutSaving();
  }
  void OnTick() override { TickCurrentPage(); }
};

// Reports which item has the focus, for dialogs to give it back.
class SetupPageItem final : public SetupItemData {
 public:
  // This answer is all the item adds: it makes the setup page count as a node with a handler.
  bool HasHandler() const override { return true; }
};

// A button that also acts on the pointer's coming and going.
class HoverButton final : public TextItem {
 public:
  // Both handlers are plain function pointers, so a lambda passed here cannot capture anything.
  // The hover handler is called without a check and must not be null.
  HoverButton(efi::StringId text, void (*on_select)(), void (*on_hover)(bool))
      : TextItem(text, on_select), on_hover_(on_hover) {}

  void OnHover(bool entered) override { on_hover_(entered); }

 private:
  void (*on_hover_)(bool);
};

// Text and edge rule are template arguments because a HoverButton's plain function pointer has no
// room to carry them.
template <efi::StringId kText, TooltipAtEdge kAtEdge>
void Hint(bool entered) {
  // The && binds before the ?:, so the tip shows only if the pointer has entered and advanced mode
  // is shown. Leaving hides it, and so does entering while advanced mode is not shown.
  entered&& IsAdvancedModeShown() ? ShowTooltip(kText, kAtEdge) : HideTooltip();
}

ItemTree BuildAdvancedFrame() {
  // A board without this item counts as 0 and keeps its logo. A nonzero value leaves the kLogo row
  // out of the tree; otherwise kNoParent is passed, which is the id of no row.
  const bool hides_logo = boot::ReadItemControl(boot::BoardItem::kNoHeaderPicture).value_or(0) != 0;
  ItemTree frame = BuildItemTree(kLayout, kLook, {hides_logo ? kLogo : kNoParent});
  // From here on nodes get items with behaviour that the layout rows cannot express. The FAQ
  // button passes ShowFaqPopup itself as its hover handler, so the pointer's coming and going call
  // it with true and false, while a press calls it with true.
  frame->SetData<FrameItem>();
  (*frame)[kSetupPage].SetData<SetupPageItem>();
  (*frame)[kLanguageButton].SetData<HoverButton>(strings::kLanguageName, ShowLanguagePage,
                                                 Hint<strings::kLanguageTip, TooltipAtEdge::kNotShown>);
  (*frame)[kFavouritesButton].SetData<HoverButton>(
      strings::kFavouritesButton, [] { ConnectedFeaturePages().ShowFavourites(); },
      Hint<strings::kFavouritesTip, TooltipAtEdge::kNotShown>);
  (*frame)[kFanButton].SetData<HoverButton>(
      strings::kFanControlButton, [] { ConnectedFeaturePages().OpenFanPage(); },
      Hint<strings::kFanControlTip, TooltipAtEdge::kNotShown>);
  (*frame)[kHotKeysButton].SetData<HoverButton>(strings::kHotKeysButton, ShowGeneralHelp,
                                                Hint<strings::kHotKeysTip, TooltipAtEdge::kMovedLeft>);
  (*frame)[kFaqButton].SetData<HoverButton>(strings::kFaqButton, [] { ShowFaqPopup(true); }, ShowFaqPopup);
  // The panel appends its own nodes and applies its own table to them, so kLook holds only the
  // places of the ticker, the background and the panel.
  BuildHardwareMonitorPanel((*frame)[kTicker], (*frame)[kMonitorPanel]);
  return frame;
}

struct Frame {
  // Members are initialised in the order they are declared, so root has to stay above help, which
  // is looked up in it. The builder works on its local tree and must not call AdvancedFrame(),
  // which would ask for the Frame still being made.
  ItemTree root = BuildAdvancedFrame();
  SetupItemNode& help = (*root)[kHelpText];
};

}  // namespace

SetupItemNode& AdvancedFrame() { return *SetupRun::Current().Get<Frame>().root; }

SetupItemNode& AppendTab() {
  SetupItemNode& tab = AdvancedFrame()[kTabBar].AppendChildItem(kTab, WIDGET_TYPE_TEXT_BUTTON);
  // The table was applied to the frame before this tab existed, so it is applied again to the tab
  // alone.
  ApplyAttributeTable(tab, kLook);
  return tab;
}

void ShowControlHelp(std::u16string_view help) {
  SetupItemNode& node = SetupRun::Current().Get<Frame>().help;
  // The cast relies on kHelpText keeping the TextItem that its layout row gives it.
  static_cast<TextItem&>(node.data()).SetText(help);
  ApplyItemUpdates(node);
}

}  // namespace velk::frontend
