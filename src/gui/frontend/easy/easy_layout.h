// The nodes of easy mode's page and their looks, drawn for 1024 x 768: a header, eight cards and a bar of buttons.
#pragma once

#include "gui/frontend/dialogs/boot_menu.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/hot_keys.h"
#include "gui/frontend/easy/easy_mode.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/setup_item_row.h"
#include "gui/widgets/text/text_button.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend::easy {

using gui::WIDGET_TYPE_CLOCK;
using gui::WIDGET_TYPE_CURVE_PREVIEW;
using gui::WIDGET_TYPE_PAGE;
using gui::WIDGET_TYPE_PICTURE;
using gui::WIDGET_TYPE_POPUP_SELECTION;
using gui::WIDGET_TYPE_SCROLL_REORDER;
using gui::WIDGET_TYPE_SETUP_ITEM_ROW;
using gui::WIDGET_TYPE_SLIDE_IMAGE;
using gui::WIDGET_TYPE_SPIN_ANIMATION;
using gui::WIDGET_TYPE_TEXT_BUTTON;
using gui::WIDGET_TYPE_TEXT_ITEM;

// What is drawn over what follows the rows of `kLayout`, not these numbers. Where ids jump by 8 or
// 4, the gap is the room of a numbered group. A name put between a group's first id and the one
// that closes it would take the number of the group's second member.
enum EasyNode : NodeId {
  kEasyPage = 0xB800,
  kTicker,
  kLogo,
  kProductName,
  kModeName,
  // The orbit and the core share one square of 14 by 14 at (118, 40); the core's row comes later
  // in `kLayout`, so it is drawn over the orbit.
  kTitleOrbit,
  kTitleCore,
  kClock,
  kLanguageRow,
  // The button takes its width from its text, and its row is filled from the right end at x =
  // 1008, so a longer name grows to the left.
  kLanguageButton,
  // Information
  kInfoCard,
  kInfoIcon,
  kInfoTitle,
  kBoardLine,
  kProcessorLine,
  kSpeedLine,
  kMemoryLine,
  // The processor's temperature, its voltage and the board's temperature
  kTemperatureCard,
  kTemperatureIcon,
  kTemperatureTitle,
  kCpuTemperatureValue,
  kCpuHistory,
  kVoltageCard,
  kCoreVoltageLabel,
  kCoreVoltageValue,
  kBoardTemperatureLabel,
  kBoardTemperatureValue,
  // Memory modules and the memory profile
  kDramCard,
  kDramIcon,
  kDramTitle,
  // Eight ids are kept for memory lines, up to `kDramRule`; `kLayout` has rows for the first four.
  kFirstDimmLine,
  kDramRule = kFirstDimmLine + 8,
  kProfileTitle,
  kProfileList,
  kProfileName,
  // Drives
  kStorageCard,
  kStorageIcon,
  kStorageTitle,
  kFirstStorageLine,
  // Fans
  kFanCard = kFirstStorageLine + 8,
  kFanIcon,
  kFanTitle,
  // The rows, spinners, labels and values of the fans are four groups of four ids each. Three fans
  // have rows in `kLayout`; a fourth would still have ids of its own, but a fifth would not:
  // `FanRowId(4)` is the same number as `FanIconId(0)`.
  kFirstFanRow,
  kFirstFanSpinner = kFirstFanRow + 4,
  kFirstFanLabel = kFirstFanSpinner + 4,
  kFirstFanValue = kFirstFanLabel + 4,
  kFanPreviewLabel = kFirstFanValue + 4,
  kFanPreview,
  kFanPageButton,
  // Tuning
  kTuningCard,
  kTuningIcon,
  kTuningTitle,
  kTuningTop,
  kTuningArc,
  kTuningMark,
  kTuningLeft,
  kTuningRight,
  kTuningPrevious,
  kTuningName,
  kTuningNext,
  // Boot priority
  kBootCard,
  // The boot priority has a picture for each of its places: `kBootCard` for `kNormalBootCard`,
  // this one for `kEnlargedBootCard`. It comes after the tuning card in `kLayout` and covers that
  // card's whole area.
  kTallBootCard,
  // A page of its own, so that its icon, title, switch, hint and list are placed from its corner
  // and not the screen's. Moving this one node moves them all, and only the list's height has to
  // be set besides.
  kBootArea,
  kBootIcon,
  kBootTitle,
  kSwitchAll,
  kBootHint,
  kBootList,
  // This and the next two have looks but no rows in `kLayout`. They are looks for rows of
  // `kBootList`, as wide as the list, and differ in their icon only.
  kBootDrive,
  kBootRemovable,
  kBootDisc,
  // A child of the whole page and not of `kBootArea`, so it stays at y = 668 when the area is
  // moved.
  kBootMenuButton,
  // The bar of buttons
  kBottomBand,
  kBottomBar,
  kDefaultButton,
  kSaveButton,
  kAdvancedButton,
  kFaqButton,
  // One id for three rows of `kBottomBar`. One look serves all three, and the id alone does not
  // tell which of them is meant.
  kSeparator,
};

constexpr NodeId DimmLineId(size_t slot) { return kFirstDimmLine + static_cast<NodeId>(slot); }
constexpr NodeId StorageLineId(size_t line) { return kFirstStorageLine + static_cast<NodeId>(line); }
// Fan 0 is the processor's and fans 1 and 2 are the chassis fans, by the labels in `kLayout`. The
// four fan functions take the same number, so one index reaches all the nodes of a fan.
constexpr NodeId FanRowId(size_t fan) { return kFirstFanRow + static_cast<NodeId>(fan); }
constexpr NodeId FanIconId(size_t fan) { return kFirstFanSpinner + static_cast<NodeId>(fan); }
constexpr NodeId FanLabelId(size_t fan) { return kFirstFanLabel + static_cast<NodeId>(fan); }
constexpr NodeId FanValueId(size_t fan) { return kFirstFanValue + static_cast<NodeId>(fan); }

// Between the boot priority beside the tuning card and the boot priority in its place.
void SwitchBootCard();

// The fan preview's plot fills it.
inline constexpr uint32_t kFanPreviewWidth = 236;
inline constexpr uint32_t kFanPreviewHeight = 143;

// Where the boot priority's part of the page stands, and how high its list is, beside the tuning card or in its place.
struct BootCardPlace {
  int y;
  int height;
  // 72 less than `height` in both places: the list begins 64 below the area's top and leaves 8
  // free at its foot.
  int list_height;
};
// Both places end at y = 656, 12 above the boot menu button. This one starts 12 below the tuning
// card, which ends at 296. With rows of 48 and gaps of 8, five whole rows take 272 of the list's
// 276.
inline constexpr BootCardPlace kNormalBootCard{308, 348, 276};
// Starts where the tuning card does and gains 240 in height, all of it for the list: nine whole
// rows take 496 of the 516, and a tenth would need 552.
inline constexpr BootCardPlace kEnlargedBootCard{68, 588, 516};

// A parent's row stands before those of its children. The cards and the bottom band come right
// after the ticker, so that the texts, whose rows follow, are drawn on top of them. The clock has
// an action but no fixed text, so it passes 0 to get to the action's place. The two lambdas ask
// for the connected feature pages when they run, not when this table is made.
constexpr LayoutRow kLayout[] = {
    {kEasyPage, kNoParent, WIDGET_TYPE_PAGE},
    {kTicker, kEasyPage, WIDGET_TYPE_PAGE},
    {kInfoCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kTemperatureCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kVoltageCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kDramCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kStorageCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kFanCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kTuningCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kBootCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kTallBootCard, kEasyPage, WIDGET_TYPE_PICTURE},
    {kBottomBand, kEasyPage, WIDGET_TYPE_PICTURE},
    {kLogo, kEasyPage, WIDGET_TYPE_PICTURE},
    {kProductName, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kProductName},
    {kModeName, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kEasyModeName},
    {kTitleOrbit, kEasyPage, WIDGET_TYPE_SPIN_ANIMATION},
    {kTitleCore, kEasyPage, WIDGET_TYPE_SPIN_ANIMATION},
    {kClock, kEasyPage, WIDGET_TYPE_CLOCK, 0, [] { ConnectedFeaturePages().OpenDateTimePage(); }},
    {kLanguageRow, kEasyPage, WIDGET_TYPE_SETUP_ITEM_ROW},
    {kLanguageButton, kLanguageRow, WIDGET_TYPE_TEXT_BUTTON},
    {kInfoIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kInfoTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kEasyInformation},
    {kBoardLine, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kProcessorLine, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kSpeedLine, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kMemoryLine, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kTemperatureIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kTemperatureTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kCpuTemperature},
    {kCpuTemperatureValue, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kCpuHistory, kEasyPage, WIDGET_TYPE_CURVE_PREVIEW},
    {kCoreVoltageLabel, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kCoreVoltageLabel},
    {kCoreVoltageValue, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kBoardTemperatureLabel, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kBoardTemperature},
    {kBoardTemperatureValue, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kDramIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kDramTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kDramStatus},
    {DimmLineId(0), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {DimmLineId(1), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {DimmLineId(2), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {DimmLineId(3), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kDramRule, kEasyPage, WIDGET_TYPE_PICTURE},
    {kProfileTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kMemoryProfileTitle},
    {kProfileList, kEasyPage, WIDGET_TYPE_POPUP_SELECTION},
    {kProfileName, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kStorageIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kStorageTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kSataInformation},
    {StorageLineId(0), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(1), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(2), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(3), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(4), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(5), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {StorageLineId(6), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kFanIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kFanTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kFanProfile},
    {FanRowId(0), kEasyPage, WIDGET_TYPE_PICTURE},
    {FanRowId(1), kEasyPage, WIDGET_TYPE_PICTURE},
    {FanRowId(2), kEasyPage, WIDGET_TYPE_PICTURE},
    {FanIconId(0), kEasyPage, WIDGET_TYPE_SPIN_ANIMATION},
    {FanIconId(1), kEasyPage, WIDGET_TYPE_SPIN_ANIMATION},
    {FanIconId(2), kEasyPage, WIDGET_TYPE_SPIN_ANIMATION},
    {FanLabelId(0), kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kCpuFan},
    {FanLabelId(1), kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kChassisFan1},
    {FanLabelId(2), kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kChassisFan2},
    {FanValueId(0), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {FanValueId(1), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {FanValueId(2), kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kFanPreviewLabel, kEasyPage, WIDGET_TYPE_TEXT_ITEM, strings::kCpuFan},
    {kFanPreview, kEasyPage, WIDGET_TYPE_CURVE_PREVIEW},
    {kFanPageButton, kEasyPage, WIDGET_TYPE_TEXT_BUTTON, strings::kFanPageTitle,
     [] { ConnectedFeaturePages().OpenFanPage(); }},
    {kTuningIcon, kEasyPage, WIDGET_TYPE_PICTURE},
    {kTuningTitle, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kTuningTop, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kTuningArc, kEasyPage, WIDGET_TYPE_SLIDE_IMAGE},
    {kTuningMark, kEasyPage, WIDGET_TYPE_SLIDE_IMAGE},
    {kTuningLeft, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kTuningRight, kEasyPage, WIDGET_TYPE_TEXT_ITEM},
    {kTuningPrevious, kEasyPage, WIDGET_TYPE_TEXT_BUTTON},
    {kTuningName, kEasyPage, WIDGET_TYPE_TEXT_BUTTON},
    {kTuningNext, kEasyPage, WIDGET_TYPE_TEXT_BUTTON},
    {kBootArea, kEasyPage, WIDGET_TYPE_PAGE},
    {kBootIcon, kBootArea, WIDGET_TYPE_PICTURE},
    {kBootTitle, kBootArea, WIDGET_TYPE_TEXT_ITEM, strings::kBootPriority},
    {kSwitchAll, kBootArea, WIDGET_TYPE_TEXT_BUTTON, strings::kSwitchAll, SwitchBootCard},
    {kBootHint, kBootArea, WIDGET_TYPE_TEXT_ITEM, strings::kBootPriorityHint},
    {kBootList, kBootArea, WIDGET_TYPE_SCROLL_REORDER},
    {kBootMenuButton, kEasyPage, WIDGET_TYPE_TEXT_BUTTON, strings::kBootMenuButton, ShowBootMenu},
    {kBottomBar, kEasyPage, WIDGET_TYPE_SETUP_ITEM_ROW},
    {kDefaultButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON, strings::kDefaultButton, ConfirmLoadDefaults},
    {kSeparator, kBottomBar, WIDGET_TYPE_PICTURE},
    {kSaveButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON, strings::kSaveExitButton, HotKeyF10},
    {kSeparator, kBottomBar, WIDGET_TYPE_PICTURE},
    {kAdvancedButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON, strings::kAdvancedModeButton, LeaveEasyMode},
    {kSeparator, kBottomBar, WIDGET_TYPE_PICTURE},
    {kFaqButton, kBottomBar, WIDGET_TYPE_TEXT_BUTTON},
};

// Cards lie 12 apart with margins of 16.
constexpr auto Card(int x, int y, int width, int height, uint16_t picture) {
  // Across the top: 16 + 340 + 12 = 368, 368 + 200 + 12 = 580, 580 + 164 + 12 = 756, and 756 + 252
  // = 1008, which leaves 16 of the 1024. A wider card has to take its width from a neighbour.
  return Join(Bounds(x, y, width, height), Picture(picture));
}

constexpr auto CardIcon(int x, int y, uint16_t picture) { return Join(Bounds(x, y, 20, 20), Picture(picture)); }
// Titles stand 42 to the right of the card's corner and 12 below it, icons 16 and 14. The middle
// of both is then 24 below the card's top, as a title is 24 high and an icon 20.
constexpr auto CardTitle(int x, int y, int width) {
  return Join(Bounds(x, y, width, 24), theme::Font(theme::kPromptSize, theme::kText, theme::kMedium), theme::kMiddle);
}
// The height of 22 is the least step between lines that do not overlap: the information card puts
// four at y = 106, 128, 150 and 172, ending at 194 in a card that ends at 200.
constexpr auto Line(int x, int y, int width, graphics::Colour colour = theme::kText) {
  return Join(Bounds(x, y, width, 22), theme::Font(theme::kValueSize, colour), theme::kMiddle);
}
constexpr auto Label(int x, int y, int width) {
  return Join(Bounds(x, y, width, 16), theme::Font(theme::kLabelSize, theme::kMuted), theme::kMiddle);
}
// The large readings.
inline constexpr int kReadingSize = 22;
constexpr auto Reading(int x, int y, int width) {
  return Join(Bounds(x, y, width, 30), theme::Font(kReadingSize), theme::kMiddle);
}

// The width is given as 0 because `kFitButtonToText` has the button take it from its text; only
// the height is the caller's.
constexpr auto FittedButton(int height) {
  return Join(Size(0, height), On(Attribute::kFitButtonToText), Set(Attribute::kLabelWidth, 300), theme::kMiddle);
}
inline constexpr auto kBarButton =
    Join(FittedButton(28), theme::Font(theme::kValueSize), theme::ActiveText(theme::kAccent, theme::kMuted));
constexpr auto CardButton(int x, int y, int width, int height) {
  return Join(theme::kButton, Bounds(x, y, width, height));
}
// The arrows are 28 high from y = 252 and the name between them is 32 high from y = 250, so that
// all three have their middle at y = 266.
constexpr auto ArrowButton(int x, int y, uint16_t picture) {
  return Join(Bounds(x, y, 28, 28), Picture(picture), theme::Frame(theme::kPanel, theme::kFocus, theme::kPanel));
}
// The width of 228 is that of `kBootList`. The icon stands on the left and the grip mark at the
// end, and a name too long for the row is shortened.
constexpr auto BootRow(uint16_t icon) {
  return Join(Size(228, 48), theme::Font(theme::kValueSize), theme::kMiddle, Set(Attribute::kTextX, 12),
              Set(Attribute::kButtonStyle, gui::ButtonStyle::kIconLeft), Set(Attribute::kIconSize, 24),
              Set(Attribute::kIconId, icon), Set(Attribute::kEndMarkId, pictures::kBootGrip),
              On(Attribute::kShortenText), theme::Frame(theme::kRaised, theme::kFocus, theme::kRaised),
              theme::ActiveText(theme::kText, theme::kText));
}

// Gives 504, 568 and 632: rows of 56 with gaps of 8. The third ends at 688, inside the fan card,
// which ends at 712; a fourth would end at 752, outside the card and over the bottom band.
constexpr int kFanRowY(size_t fan) { return 504 + static_cast<int>(fan) * 64; }

// The fans' pictures change many times a second, and the three are copied to the screen together, so they are small.
inline constexpr int kFanIconX = 48;
// Half of what the icon's 24 leave of the row's 56, which centres it from top to bottom.
inline constexpr int kFanIconTop = 16;
inline constexpr int kFanIconSize = 24;

// All four nodes are placed from the row's `y`, so a change to `kFanRowY` moves them together. The
// texts start at x = 88, 16 past the icon's right edge; the label takes y + 8 to y + 24 and the
// value y + 26 to y + 50.
constexpr auto FanRow(size_t fan) {
  const int y = kFanRowY(fan);
  return AttributeTable(
      Node(FanRowId(fan), Bounds(32, y, 308, 56), Picture(pictures::kEasyFanRow)),
      Node(FanIconId(fan), Bounds(kFanIconX, y + kFanIconTop, kFanIconSize, kFanIconSize)),
      Node(FanLabelId(fan), Label(88, y + 8, 228)),
      Node(FanValueId(fan), Bounds(88, y + 26, 228, 24), theme::Font(theme::kTabSize), theme::kMiddle));
}

// Two below the titles of the memory and drive cards, which end at 248. `kStorageLineY` has the
// same value, so the first lines of the two cards are level.
constexpr int kDramLineY = 250;
constexpr int kStorageLineY = 250;
constexpr int kLineStep = 23;
// Seven drive lines end at 250 + 6 * 25 + 22 = 422, inside a card that ends at 444; an eighth
// would end at 447.
constexpr int kStorageStep = 25;

// Positions count from the screen's corner, except in `kBootArea`, whose children count from the
// area's own. Down the left side the cards run from 68 to 200, 212 to 444 and 456 to 712, and the
// band starts 12 further on at 724. The boot priority begins in its normal place. The bounds of
// the two boot cards and of `kBootList` repeat numbers from `kNormalBootCard` and
// `kEnlargedBootCard` and have to be changed with them.
constexpr auto kLook = AttributeTable(
    Node(kEasyPage, theme::kWholeScreen, Background(theme::kBackground),
         Set(Attribute::kNavigationMode, gui::NavigationMode::kTabCycles)),
    Node(kTicker, Bounds(0, 0, 1, 1), Set(Attribute::kRefreshPeriod, 10)),
    Node(kLogo, Bounds(20, 19, 32, 28), Picture(pictures::kLogoMark)),
    Node(kProductName, Bounds(62, 14, 150, 24), theme::Font(theme::kTitleSize, theme::kText, theme::kMedium)),
    Node(kModeName, Bounds(62, 38, 150, 18), theme::Font(theme::kLabelSize, theme::kMuted)),
    Node(kTitleOrbit, Bounds(118, 40, 14, 14)), Node(kTitleCore, Bounds(118, 40, 14, 14)),
    Node(kClock, Bounds(212, 8, 190, 50), theme::Font(theme::kLabelSize),
         theme::ActiveText(theme::kAccent, theme::kMuted)),
    Node(kLanguageRow, Bounds(708, 19, 300, 28), Set(Attribute::kRowDirection, gui::RowDirection::kFromBottomRight)),
    Node(kLanguageButton, kBarButton, Set(Attribute::kButtonStyle, gui::ButtonStyle::kIconLeft),
         Set(Attribute::kIconSize, 20), Set(Attribute::kIconId, pictures::kLanguageIcon)),
    // Information
    Node(kInfoCard, Card(16, 68, 340, 132, pictures::kEasyCardInfo)),
    Node(kInfoIcon, CardIcon(32, 82, pictures::kEasyInformationIcon)), Node(kInfoTitle, CardTitle(58, 80, 280)),
    Node(kBoardLine, Line(32, 106, 316)), Node(kProcessorLine, Line(32, 128, 316, theme::kMuted)),
    Node(kSpeedLine, Line(32, 150, 316, theme::kMuted)), Node(kMemoryLine, Line(32, 172, 316, theme::kMuted)),
    // Temperatures and the voltage
    Node(kTemperatureCard, Card(368, 68, 200, 132, pictures::kEasyCardTemperature)),
    Node(kTemperatureIcon, CardIcon(384, 82, pictures::kEasyTemperatureIcon)),
    Node(kTemperatureTitle, CardTitle(410, 80, 150)),
    Node(kCpuTemperatureValue, Reading(384, 108, 168), Set(Attribute::kTextAlign, gui::Alignment::kEnd)),
    Node(kCpuHistory, Bounds(384, 144, 168, 44), Set(Attribute::kCurveColour, theme::kAccent)),
    Node(kVoltageCard, Card(580, 68, 164, 132, pictures::kEasyCardVoltage)),
    Node(kCoreVoltageLabel, Label(594, 82, 146)), Node(kCoreVoltageValue, Reading(594, 100, 146)),
    Node(kBoardTemperatureLabel, Label(594, 140, 146)), Node(kBoardTemperatureValue, Reading(594, 158, 146)),
    // Memory
    Node(kDramCard, Card(16, 212, 340, 232, pictures::kEasyCardDram)),
    Node(kDramIcon, CardIcon(32, 226, pictures::kEasyMemoryIcon)), Node(kDramTitle, CardTitle(58, 224, 280)),
    Node(DimmLineId(0), Line(32, kDramLineY, 316)), Node(DimmLineId(1), Line(32, kDramLineY + kLineStep, 316)),
    Node(DimmLineId(2), Line(32, kDramLineY + 2 * kLineStep, 316)),
    Node(DimmLineId(3), Line(32, kDramLineY + 3 * kLineStep, 316)),
    Node(kDramRule, Bounds(32, 358, 308, 1), Background(theme::kLine)),
    Node(kProfileTitle, Bounds(32, 370, 200, 18), theme::Font(theme::kLabelSize, theme::kAccent, theme::kMedium),
         theme::kMiddle),
    Node(kProfileList, Bounds(32, 396, 130, 30), theme::Font(theme::kValueSize), theme::kMiddle,
         Set(Attribute::kTextX, 10), theme::Frame(theme::kRaised, theme::kFocus), theme::ListRows(theme::kRaised),
         // Without a text colour of their own, the list would show neither the focus nor the pointer.
         theme::ActiveText(theme::kAccent, theme::kText), theme::kDropDownArrow),
    Node(kProfileName, Bounds(176, 396, 170, 30), theme::Font(theme::kLabelSize, theme::kMuted), theme::kMiddle),
    // Drives
    Node(kStorageCard, Card(368, 212, 376, 232, pictures::kEasyCardSata)),
    Node(kStorageIcon, CardIcon(384, 226, pictures::kEasyStorageIcon)), Node(kStorageTitle, CardTitle(410, 224, 300)),
    Node(StorageLineId(0), Line(384, kStorageLineY, 350)),
    Node(StorageLineId(1), Line(384, kStorageLineY + kStorageStep, 350)),
    Node(StorageLineId(2), Line(384, kStorageLineY + 2 * kStorageStep, 350)),
    Node(StorageLineId(3), Line(384, kStorageLineY + 3 * kStorageStep, 350)),
    Node(StorageLineId(4), Line(384, kStorageLineY + 4 * kStorageStep, 350)),
    Node(StorageLineId(5), Line(384, kStorageLineY + 5 * kStorageStep, 350)),
    Node(StorageLineId(6), Line(384, kStorageLineY + 6 * kStorageStep, 350)),
    // Fans
    Node(kFanCard, Card(16, 456, 728, 256, pictures::kEasyCardFan)),
    Node(kFanIcon, CardIcon(32, 470, pictures::kEasyFanIcon)), Node(kFanTitle, CardTitle(58, 468, 280)), FanRow(0),
    FanRow(1), FanRow(2), Node(kFanPreviewLabel, Label(440, 472, 236)),
    Node(kFanPreview, Bounds(440, 496, kFanPreviewWidth, kFanPreviewHeight), Background(theme::kBackground),
         Set(Attribute::kCurveColour, theme::kAccent)),
    Node(kFanPageButton, CardButton(440, 656, 236, 36)),
    // Tuning
    Node(kTuningCard, Card(756, 68, 252, 228, pictures::kEasyCardTuning)),
    Node(kTuningIcon, CardIcon(772, 82, pictures::kEasyTuningIcon)), Node(kTuningTitle, CardTitle(798, 80, 200)),
    Node(kTuningTop, Label(782, 110, 200), theme::kCentred), Node(kTuningArc, Bounds(782, 116, 200, 120)),
    Node(kTuningMark, Bounds(862, 166, 40, 40)), Node(kTuningLeft, Label(772, 226, 110)),
    Node(kTuningRight, Label(882, 226, 116), Set(Attribute::kTextAlign, gui::Alignment::kEnd)),
    Node(kTuningPrevious, ArrowButton(776, 252, pictures::kEasyPrevious)),
    Node(kTuningName, Bounds(810, 250, 144, 32), theme::Font(theme::kTitleSize, theme::kText, theme::kMedium),
         theme::kCentred, theme::kMiddle, theme::Frame(theme::kPanel, theme::kFocus, theme::kPanel)),
    Node(kTuningNext, ArrowButton(960, 252, pictures::kEasyNext)),
    // Boot priority
    Node(kBootCard, Card(756, 308, 252, 348, pictures::kEasyCardBoot)),
    Node(kTallBootCard, Card(756, 68, 252, 588, pictures::kEasyCardTallBoot)),
    Node(kBootArea, Bounds(756, kNormalBootCard.y, 252, kNormalBootCard.height)),
    Node(kBootIcon, CardIcon(16, 14, pictures::kEasyBootIcon)), Node(kBootTitle, CardTitle(42, 12, 124)),
    Node(kSwitchAll, Bounds(166, 12, 76, 24), theme::Font(theme::kLabelSize, theme::kAccent), theme::kMiddle,
         Set(Attribute::kTextAlign, gui::Alignment::kEnd), theme::ActiveText(theme::kText, theme::kText)),
    Node(kBootHint, Label(16, 40, 226)),
    Node(kBootList, Bounds(12, 64, 228, 276), Set(Attribute::kDirection, gui::ListDirection::kVertical),
         Set(Attribute::kListSpacing, 8)),
    Node(kBootDrive, BootRow(pictures::kBootDriveIcon)), Node(kBootRemovable, BootRow(pictures::kBootRemovableIcon)),
    Node(kBootDisc, BootRow(pictures::kBootDiscIcon)),
    Node(kBootMenuButton, CardButton(756, 668, 252, 44), Set(Attribute::kFontSize, theme::kPromptSize)),
    // The bar
    Node(kBottomBand, Bounds(0, 724, 1024, 44), Background(theme::kPanel)),
    Node(kBottomBar, Bounds(300, 732, 708, 28), Set(Attribute::kRowDirection, gui::RowDirection::kFromBottomRight)),
    Node(kDefaultButton, kBarButton), Node(kSaveButton, kBarButton), Node(kAdvancedButton, kBarButton),
    Node(kFaqButton, kBarButton), Node(kSeparator, Size(29, 28), Picture(pictures::kBarSeparator)));

}  // namespace velk::frontend::easy
