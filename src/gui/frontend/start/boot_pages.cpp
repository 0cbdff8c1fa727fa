#include "gui/frontend/start/boot_pages.h"

#include "boot/launch/launch.h"
#include "boot/menu/boot_menu.h"
#include "boot/options/boot_list.h"
#include "boot/options/device_category.h"
#include "boot/startup.h"
#include "engine/message_table.h"
#include "engine/settings/save.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/forms/control_actions.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/pages/screen_handover.h"
#include "gui/frontend/start/page_look.h"
#include "gui/frontend/start/start_page.h"
#include "gui/widgets/text/text_button.h"
#include "platform/variables.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using boot::BootDeviceCategory;
using gui::Attribute;
using namespace start_look;

enum : NodeId {
  kPage,
  kLogo,
  kTitle,
  kHeadings,
  kHeading,
  kOptions,
  kEntries,
  kOk,
  kEntry,
  // One node for each kind of device, by which the look gives an option its picture.
  kFloppyOption,
  kHardDriveOption,
  kOpticalOption,
  kUsbOption,
};

constexpr NodeId OptionNodeFor(BootDeviceCategory category) {
  switch (category) {
    case BootDeviceCategory::kFloppy:
      return kFloppyOption;
    case BootDeviceCategory::kOptical:
      return kOpticalOption;
    case BootDeviceCategory::kUsb:
      return kUsbOption;
    case BootDeviceCategory::kHardDrive:
      break;
  }
  return kHardDriveOption;
}

void ConfirmSaveBootOrder();
void ConfirmLeaveBbsMenu();

constexpr LayoutRow kBootListLayout[] = {
    {kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
    {kLogo, kPage, gui::WIDGET_TYPE_PICTURE},
    {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kBootListTitle},
    {kHeadings, kPage, gui::WIDGET_TYPE_VERTICAL_LIST},
    {kHeading, kHeadings, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kBootOrderTitle},
    {kOptions, kPage, gui::WIDGET_TYPE_SCROLL_REORDER},
    {kOk, kPage, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kOk, ConfirmSaveBootOrder},
};

constexpr LayoutRow kBbsMenuLayout[] = {
    {kPage, kNoParent, gui::WIDGET_TYPE_PAGE},
    {kLogo, kPage, gui::WIDGET_TYPE_PICTURE},
    {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kBbsMenu},
    {kEntries, kPage, gui::WIDGET_TYPE_VERTICAL_LIST},
    {kOk, kPage, gui::WIDGET_TYPE_TEXT_BUTTON, strings::kOk, ConfirmLeaveBbsMenu},
};

constexpr int kListY = 160;
constexpr int kListHeight = 480;
constexpr int kRowHeight = 44;
constexpr int kRowGap = 8;
constexpr int kIconSize = 22;
constexpr int kTextIndent = 16;

constexpr auto kRowLook = Join(Size(kColumnWidth, kRowHeight), theme::Font(theme::kValueSize), theme::kMiddle,
                               Set(Attribute::kTextX, kTextIndent), theme::ActiveText(theme::kAccent, theme::kText),
                               theme::Frame(theme::kRaised, theme::kFocus), On(Attribute::kShortenText));

constexpr auto OptionLook(uint16_t icon) {
  return Join(kRowLook, Set(Attribute::kButtonStyle, gui::ButtonStyle::kIconLeft), Set(Attribute::kIconSize, kIconSize),
              Set(Attribute::kIconId, icon));
}

constexpr auto kListLook =
    Join(Bounds(kColumnX, kListY, kColumnWidth, kListHeight), Set(Attribute::kDirection, gui::ListDirection::kVertical),
         Set(Attribute::kListSpacing, kRowGap), On(Attribute::kClipChildren));

constexpr auto kCommonLook =
    AttributeTable(Node(kPage, kPageLook), Node(kLogo, kLogoLook), Node(kTitle, kTitleLook), Node(kOk, kOkLook));

// The heading over the options is marked as a chosen tab is.
constexpr int kHeadingHeight = 40;
constexpr auto kHeadingLook =
    Join(Size(0, kHeadingHeight), On(Attribute::kFitButtonToText), Set(Attribute::kLabelWidth, kColumnWidth),
         theme::kMiddle, theme::Font(theme::kTabSize, theme::kAccent, theme::kMedium),
         theme::ActiveText(theme::kAccent, theme::kAccent), Set(Attribute::kImageId, pictures::kTabUnderline));

constexpr auto kBootListLook = AttributeTable(
    kCommonLook, Node(kHeadings, Bounds(kColumnX, kHeadingY, kColumnWidth, kHeadingHeight)),
    Node(kHeading, kHeadingLook), Node(kOptions, kListLook), Node(kFloppyOption, OptionLook(pictures::kDeviceFloppy)),
    Node(kHardDriveOption, OptionLook(pictures::kDeviceHardDrive)),
    Node(kOpticalOption, OptionLook(pictures::kDeviceOptical)), Node(kUsbOption, OptionLook(pictures::kDeviceUsb)));

constexpr auto kBbsMenuLook = AttributeTable(kCommonLook, Node(kEntries, kListLook), Node(kEntry, kRowLook));

struct BootPages {
  ItemTree boot_list;
  ItemTree bbs_menu;
  // The order as it was last dropped, until it is stored.
  std::optional<boot::Order> edited_boot_order;
};

BootPages& State() { return SetupRun::Current().Get<BootPages>(); }

// A text that stands over what it names and is never operated.
class HeadingItem final : public TextItem {
 public:
  using TextItem::TextItem;
  bool TakesFocus() override { return false; }
};

// Unlike a dialog's, these roots leave the on-screen keyboard where it is.
class PageRoot final : public SetupItemData {
 public:
  explicit PageRoot(void (*on_escape)()) : on_escape_(on_escape) {}

  bool HasHandler() const override { return true; }
  void OnEscape() override { on_escape_(); }

 private:
  void (*on_escape_)();
};

// The options' container: its ids are the option numbers, and a drop gives their new order.
class BootOrderItem final : public SetupItemData {
 public:
  explicit BootOrderItem(boot::Order order) : order_(std::move(order)) {}

  ItemValue GetItemValueText() override { return ItemValue::Of(gui::VALUE_UINT16, boot::OrderBytes(order_)); }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override {
    const auto* ids = event.Get<std::span<const uint16_t>>();
    if (!ids || ids->size() != order_.size()) return;
    order_.assign(ids->begin(), ids->end());
    State().edited_boot_order = order_;
  }

 private:
  boot::Order order_;
};

std::u16string OptionName(const boot::BootOptionRecord* option, uint16_t number) {
  return option ? boot::GetBootOptionName(*option) : boot::BootOptionVariable(number).name;
}

void AddBootOrderItems(SetupItemNode& list) {
  list.RemoveChildItems();
  boot::OptionTable& options = SetupRun::Current().startup.boot_options;
  boot::Order order = options.StoredOrder();
  for (const uint16_t number : order) {
    const boot::BootOptionRecord* option = options.Find(number);
    const NodeId id = OptionNodeFor(boot::GetBootDeviceCategory(option));
    list.AppendChildItem(id, gui::WIDGET_TYPE_TEXT_BUTTON).SetData<TextItem>().SetText(OptionName(option, number));
  }
  list.SetData<BootOrderItem>(std::move(order));
}

ItemTree BuildBootListPage() {
  ItemTree tree = BuildItemTree(kBootListLayout, kBootListLook);
  tree->SetData<PageRoot>(ConfirmSaveBootOrder);
  (*tree)[kHeading].SetData<HeadingItem>(strings::kBootOrderTitle);
  AddBootOrderItems((*tree)[kOptions]);
  ApplyAttributeTable(*tree, kBootListLook);
  return tree;
}

// The settings hold the order too, and a later save from setup would write theirs back: they are read again. The
// start page is reached only by leaving setup without saving, so they hold no edits that this could drop.
void StoreBootOrder(const boot::Order& order) {
  if (Failed(WriteVariable(boot::kBootOrder, efi::kPersistentRuntime, boot::OrderBytes(order)))) return;
  Ignore(engine::LoadPreviousValues(/*ask=*/false), "a failure to read them again has been shown");
  KeepSavedValues();
}

void StoreEditedBootOrder() {
  if (const std::optional<boot::Order> order = std::exchange(State().edited_boot_order, std::nullopt))
    StoreBootOrder(*order);
  ShowStartPage();
}

void ConfirmSaveBootOrder() {
  Ask(engine::Message::kSaveAndExit, {.on_ok = StoreEditedBootOrder, .on_cancel = ShowBootListPage});
}

void ConfirmLeaveBbsMenu() {
  Ask(engine::Message::kSaveAndExit, {.on_ok = ShowStartPage, .on_cancel = ShowBbsMenuPage});
}

// The boot comes back when the entry does not start, or when its program ends: the page is shown again.
void BootFromBbsMenu(size_t index) {
  if (!MayLaunch()) return;
  boot::Startup& startup = SetupRun::Current().startup;
  startup.selected_boot_entry = index;
  {
    const ScreenHandover handover;
    Ignore(boot::BootListEntryByIndex(startup, index), "setup stays open on the menu");
  }
  ShowBbsMenuPage();
}

void AddBbsEntries(SetupItemNode& list) {
  boot::OptionTable& options = SetupRun::Current().startup.boot_options;
  for (size_t index = 0, count = boot::CountBootListEntries(options); index < count; ++index) {
    std::optional<std::u16string> name = boot::GetBootListEntryName(options, index);
    if (!name) continue;
    list.AppendChildItem(kEntry, gui::WIDGET_TYPE_TEXT_BUTTON)
        .SetData<TextItem>(0, [index] { BootFromBbsMenu(index); })
        .SetText(*name);
  }
}

ItemTree BuildBbsMenuPage() {
  ItemTree tree = BuildItemTree(kBbsMenuLayout, kBbsMenuLook);
  tree->SetData<PageRoot>(ConfirmLeaveBbsMenu);
  Ignore(boot::BuildBootNowList(SetupRun::Current().startup),
         "without the password the menu lists what the last build found");
  AddBbsEntries((*tree)[kEntries]);
  ApplyAttributeTable(*tree, kBbsMenuLook);
  return tree;
}

void ShowAsCurrentPage(ItemTree& tree, ItemTree (*build)(), NodeId list) {
  if (!tree) tree = build();
  SetCurrentPage(*tree);
  const auto entries = (*tree)[list].children();
  ShowItemPage(*tree, entries.empty() ? &(*tree)[kOk] : entries.front().get());
  // The language may have changed since it was last shown.
  RefreshItems(*tree);
}

}  // namespace

void ShowBootListPage() { ShowAsCurrentPage(State().boot_list, BuildBootListPage, kOptions); }
void ShowBbsMenuPage() { ShowAsCurrentPage(State().bbs_menu, BuildBbsMenuPage, kEntries); }

}  // namespace velk::frontend
