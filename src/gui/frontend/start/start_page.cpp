#include "gui/frontend/start/start_page.h"

#include <algorithm>
#include <array>

#include "boot/devices/short_paths.h"
#include "boot/launch/launch.h"
#include "boot/records/option_tables.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/forms/control_actions.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/screen_handover.h"
#include "gui/frontend/run/graphical_setup.h"
#include "gui/frontend/start/boot_pages.h"
#include "gui/frontend/start/page_look.h"
#include "gui/widgets/text/text_button.h"
#include "platform/variables.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using gui::Attribute;
using namespace start_look;

// The rows of the page's table. The stored order names the buttons by these numbers.
enum : NodeId {
  kPage,
  kLogo,
  kButtons,
  kNotice,
  kTitle,
  kEnterSetup,
  kContinueBoot,
  kShell,
  kBootList,
  kBbsMenu,
  kRowCount,
};

constexpr NodeId kFirstButton = kEnterSetup;
constexpr size_t kButtonCount = kRowCount - kFirstButton;

constexpr VariableId kStartOrderVariable{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};

using StartOrder = std::array<uint16_t, kButtonCount>;

void EnterSetupFromStartPage() {
  Ignore(EnterSetup(SetupRun::Current()), "setup that cannot be opened leaves the page as it is");
}

void ContinueBoot() { gui::GetGuiContext().StopMainLoop(); }

constexpr std::u16string_view kShellFileName = u"shell.efi";

Status LaunchShell() {
  boot::Startup& startup = SetupRun::Current().startup;
  if (Succeeded(boot::LaunchFirmwareVolumeFile(startup, boot::kShellFile))) return Status::kSuccess;
  if (Succeeded(boot::LaunchFileOnAnyVolume(startup, kShellFileName))) return Status::kSuccess;
  return boot::LaunchFileOnAnyVolume(startup, boot::kRemovableMediaBootFile);
}

void LaunchShellFromStartPage() {
  if (!MayLaunch()) return;
  SetupItemNode* focused = CurrentItem();
  {
    const ScreenHandover handover;
    Ignore(LaunchShell(), "without a shell the page stays as it was");
  }
  ShowItemPage(CurrentPage(), focused);
}

constexpr std::array<LayoutRow, kRowCount> kLayout{{
    {kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
    {kLogo, kPage, gui::WIDGET_TYPE_PICTURE},
    {kButtons, kPage, gui::WIDGET_TYPE_SCROLL_REORDER},
    {kNotice, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kStartNotice},
    {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kStartTitle},
    {kEnterSetup, kButtons, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kEnterSetup, EnterSetupFromStartPage},
    {kContinueBoot, kButtons, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kContinueBooting, ContinueBoot},
    {kShell, kButtons, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kUefiShell, LaunchShellFromStartPage},
    {kBootList, kButtons, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kBootOrderTitle, ShowBootListPage},
    {kBbsMenu, kButtons, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kBbsMenu, ShowBbsMenuPage},
}};

constexpr int kButtonWidth = 168;
// The icon stands in a square above the text.
constexpr int kIconSize = 96;
constexpr int kButtonHeight = 124;
constexpr int kButtonGap = 16;
constexpr int kButtonsWidth = kButtonCount * kButtonWidth + (kButtonCount - 1) * kButtonGap;
// Room around the buttons for the outline of the focused one.
constexpr int kButtonsMargin = 4;
constexpr int kStartTitleY = 236;
constexpr int kButtonsY = 300;
constexpr int kNoticeY = 734;

constexpr auto ButtonLook(uint16_t icon, uint16_t lit_icon) {
  return Join(Size(kButtonWidth, kButtonHeight), Set(Attribute::kLabelWidth, kButtonWidth),
              Set(Attribute::kButtonStyle, gui::ButtonStyle::kIconAbove), Set(Attribute::kIconSize, kIconSize),
              Set(Attribute::kIconId, icon), Set(Attribute::kHoverIconId, lit_icon),
              Set(Attribute::kFocusedIconId, lit_icon), Set(Attribute::kHoverFocusedIconId, lit_icon),
              theme::Font(theme::kPromptSize), theme::kCentred, theme::ActiveText(theme::kAccent, theme::kText),
              theme::Frame(theme::kPanel, theme::kFocus));
}

constexpr auto kLook = AttributeTable(
    Node(kPage, kPageLook), Node(kLogo, kLogoLook),
    Node(kTitle, Paragraph(kStartTitleY, theme::kTitleSize, theme::kText, theme::kMedium), theme::kCentred),
    Node(kButtons,
         Bounds((gui::kDesignWidth - kButtonsWidth) / 2 - kButtonsMargin, kButtonsY, kButtonsWidth + 2 * kButtonsMargin,
                kButtonHeight + 2 * kButtonsMargin),
         Set(Attribute::kDirection, gui::ListDirection::kHorizontal), Set(Attribute::kListStart, kButtonsMargin),
         Set(Attribute::kListSpacing, kButtonGap)),
    Node(kNotice, Paragraph(kNoticeY, theme::kLabelSize, theme::kDim), theme::kCentred),
    Node(kEnterSetup, ButtonLook(pictures::kStartSetup, pictures::kStartSetupLit)),
    Node(kContinueBoot, ButtonLook(pictures::kStartBoot, pictures::kStartBootLit)),
    Node(kShell, ButtonLook(pictures::kStartShell, pictures::kStartShellLit)),
    Node(kBootList, ButtonLook(pictures::kStartBootList, pictures::kStartBootListLit)),
    Node(kBbsMenu, ButtonLook(pictures::kStartBbs, pictures::kStartBbsLit)));

struct StartPageState {
  ItemTree tree;
  // As the buttons stand, once the page has been built.
  StartOrder shown{};
  // From the build, and from each drop, until the order is stored.
  bool unsaved = false;
};

StartPageState& State() { return SetupRun::Current().Get<StartPageState>(); }

constexpr bool IsButton(uint16_t row) { return row >= kFirstButton && row < kRowCount; }

// Each button once: first those that the stored entries name, in their order, then the rest in the table's.
StartOrder ReadStartOrder() {
  StartOrder order{};
  size_t placed = 0;
  const auto place = [&](uint16_t row) {
    if (placed < kButtonCount && IsButton(row) &&
        std::ranges::find(order.begin(), order.begin() + placed, row) == order.begin() + placed)
      order[placed++] = row;
  };
  if (const Result<Buffer> stored = ReadVariable(kStartOrderVariable))
    std::ranges::for_each(boot::OrderFromBytes(*stored), place);
  for (NodeId row = kFirstButton; row < kRowCount; ++row) place(static_cast<uint16_t>(row));
  return order;
}

// The buttons' container: its ids are the buttons' rows, and a drop gives their new order.
class ButtonOrderItem final : public SetupItemData {
 public:
  ItemValue GetItemValueText() override {
    return ItemValue::Of(gui::VALUE_UINT16, std::as_bytes(std::span{State().shown}));
  }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    const auto* ids = event.Get<std::span<const uint16_t>>();
    if (!ids || ids->size() != kButtonCount || !std::ranges::all_of(*ids, IsButton)) return;
    std::ranges::copy(*ids, State().shown.begin());
    State().unsaved = true;
  }
};

ItemTree BuildStartPage(const StartOrder& order) {
  std::array<LayoutRow, kRowCount> rows = kLayout;
  for (size_t slot = 0; slot < kButtonCount; ++slot) rows[kFirstButton + slot] = kLayout[order[slot]];
  ItemTree tree = BuildItemTree(rows, kLook);
  // Esc leads nowhere from here; like a dialog, the page puts the on-screen keyboard away.
  tree->SetData<DialogItem>([] {});
  (*tree)[kButtons].SetData<ButtonOrderItem>();
  return tree;
}

}  // namespace

void ShowStartPage() {
  StartPageState& state = State();
  if (!state.tree) {
    state.shown = ReadStartOrder();
    state.unsaved = true;
    state.tree = BuildStartPage(state.shown);
  }
  SetCurrentPage(*state.tree);
  ShowItemPage(*state.tree, &(*state.tree)[state.shown.front()]);
  // The language may have changed since it was last shown.
  RefreshItems(*state.tree);
}

void SaveStartPageOrder() {
  StartPageState& state = State();
  if (std::exchange(state.unsaved, false))
    Ignore(WriteVariable(kStartOrderVariable, efi::kPersistentRuntime, std::as_bytes(std::span{state.shown})),
           "the buttons keep the order that was stored before");
}

}  // namespace velk::frontend
