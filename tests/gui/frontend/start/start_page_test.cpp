// The start page, which leaving setup without saving leads to, and the boot list and BBS menu that it opens.
#include <algorithm>
#include <numeric>
#include <set>

#include "boot/devices/short_paths.h"
#include "boot/launch/launch.h"
#include "engine/settings/save.h"
#include "engine/variables/legacy_order.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/start/start_page.h"
#include "gui/widgets/text/text_button.h"
#include "simulator/disks.h"
#include "simulator/legacy_bios.h"

namespace velk::frontend {
namespace {

using testing::ElementsAreArray;
using testing::Values;

constexpr VariableId kStartOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};

// The buttons by the rows of the page's table, by which the stored order names them.
constexpr uint16_t kSetupButton = 5, kBootButton = 6, kShellButton = 7, kBootListButton = 8, kBbsButton = 9;
constexpr uint16_t kFirstButton = kSetupButton, kLastButton = kBbsButton;
constexpr int kButtonPitch = 168 + 16;
constexpr int kOptionPitch = 44 + 8;

class StartPageTest : public DialogTest {
 protected:
  void SetUp() override {}

  // By the Exit tab's row, whose driver asks to leave the form, and the question that follows.
  void OpenStartPage() {
    Enter();
    OpenForm(engine::kExitForm);
    FocusRow(board::questions::kStartPage);
    Press(efi::kCharEnter);
    ASSERT_TRUE(Shows(strings::kExitWithoutSavingQuestion));
    Choose(strings::kOk);
    ASSERT_TRUE(Shows(strings::kStartTitle));
  }

  // Of the page in front, sorted by where they are on the screen.
  static std::vector<SetupItemNode*> ItemsInPlace(std::function<bool(const SetupItemNode&)> wanted) {
    std::vector<SetupItemNode*> items;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      if (node.view() && wanted(node)) items.push_back(&node);
    });
    std::ranges::sort(items, {}, [](const SetupItemNode* node) {
      const graphics::IntRect bounds = node->view()->GetBounds();
      return std::pair{bounds.left, bounds.top};
    });
    return items;
  }
  static std::vector<SetupItemNode*> Buttons() {
    return ItemsInPlace(
        [](const SetupItemNode& node) { return node.id() >= kFirstButton && node.id() <= kLastButton; });
  }
  static std::vector<uint16_t> ButtonOrder() {
    std::vector<uint16_t> order;
    for (const SetupItemNode* button : Buttons()) order.push_back(static_cast<uint16_t>(button->id()));
    return order;
  }

  // From the middle of the item, in small steps, and released there.
  void Drag(const SetupItemNode& item, int dx, int dy) {
    const graphics::IntRect bounds = item.view()->GetBounds();
    const int x = std::midpoint(bounds.left, bounds.right);
    const int y = std::midpoint(bounds.top, bounds.bottom);
    pointer.MoveTo(x, y);
    pointer.Press();
    Settle();
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
      pointer.MoveTo(x + dx * step / kSteps, y + dy * step / kSteps);
      Settle();
    }
    pointer.Release();
    Settle();
  }

  // The whole screen: these pages have no clock.
  testing::AssertionResult ScreenLooksLike(const std::string& name) const {
    return test::MatchesScreenshot(test::PictureOf(firmware.display.pixels(), firmware.display.width()),
                                   "start/" + name);
  }

  std::vector<uint16_t> StoredStartOrder() const {
    const sim::ByteVector bytes = firmware.variables.Get(kStartOrder);
    std::vector<uint16_t> order(bytes.size() / 2);
    std::memcpy(order.data(), bytes.data(), order.size() * 2);
    return order;
  }
  void StoreStartOrder(const std::vector<uint16_t>& order) {
    firmware.variables.Set(kStartOrder, std::as_bytes(std::span{order}));
  }
};

struct StoredOrderCase {
  std::vector<std::byte> stored;
  std::vector<uint16_t> shown;
};

std::vector<std::byte> Words(std::initializer_list<uint16_t> words) {
  std::vector<std::byte> bytes(words.size() * 2);
  std::memcpy(bytes.data(), std::data(words), bytes.size());
  return bytes;
}

// The last byte alone would read as 6.
std::vector<std::byte> HalfAWordMore(std::vector<std::byte> bytes) {
  bytes.push_back(std::byte{6});
  return bytes;
}

class StoredStartOrderTest : public StartPageTest, public testing::WithParamInterface<StoredOrderCase> {};

// Each button is placed once, whatever the variable holds: only what names a button not yet placed counts, and the
// rest follow in their own order.
TEST_P(StoredStartOrderTest, PlacesEachButtonOnce) {
  if (!GetParam().stored.empty()) firmware.variables.Set(kStartOrder, GetParam().stored);
  OpenStartPage();
  EXPECT_THAT(ButtonOrder(), ElementsAreArray(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Orders, StoredStartOrderTest,
                         Values(StoredOrderCase{{}, {5, 6, 7, 8, 9}},
                                StoredOrderCase{Words({9, 8, 7, 6, 5}), {9, 8, 7, 6, 5}},
                                StoredOrderCase{Words({9, 8}), {9, 8, 5, 6, 7}},
                                StoredOrderCase{Words({7, 7, 12, 0, 5, 0xFFFF}), {7, 5, 6, 8, 9}},
                                StoredOrderCase{Words({9, 8, 7, 6, 5, 5, 4}), {9, 8, 7, 6, 5}},
                                StoredOrderCase{HalfAWordMore(Words({8, 9})), {8, 9, 5, 6, 7}}));

TEST_F(StartPageTest, ADraggedOrderIsStoredWithTheSettingsAndComesBackAtTheNextEntry) {
  OpenStartPage();
  EXPECT_TRUE(ScreenLooksLike("start_page"));
  Drag(*Buttons().front(), 2 * kButtonPitch + 20, 0);
  EXPECT_THAT(ButtonOrder(), ElementsAre(kBootButton, kShellButton, kSetupButton, kBootListButton, kBbsButton));
  Choose(strings::kEnterSetup);
  EXPECT_TRUE(IsAdvancedModeShown());
  Press(ScanCode::kF10);
  Choose(strings::kOk);
  ASSERT_TRUE(result || ending);
  EXPECT_THAT(StoredStartOrder(), ElementsAre(kBootButton, kShellButton, kSetupButton, kBootListButton, kBbsButton));
}

TEST_F(StartPageTest, LeavingWithoutSavingKeepsTheStoredOrder) {
  StoreStartOrder({9, 8, 7, 6, 5});
  OpenStartPage();
  Drag(*Buttons().back(), -kButtonPitch - 20, 0);
  EXPECT_THAT(ButtonOrder(), ElementsAre(kBbsButton, kBootListButton, kShellButton, kSetupButton, kBootButton));
  Choose(strings::kContinueBooting);
  ASSERT_TRUE(result);
  EXPECT_THAT(StoredStartOrder(), ElementsAre(9, 8, 7, 6, 5));
}

// A text that is too long for its button would wrap and make the button taller than the others.
TEST_F(StartPageTest, EveryLanguageFitsTheButtonsTexts) {
  constexpr size_t kLanguages = 9;
  // English and German both say "Start".
  constexpr size_t kDifferentTitles = 8;
  std::set<std::u16string> titles;
  OpenStartPage();
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] {
      SelectLanguage(language);
      ShowStartPage();
    });
    titles.insert(ShownTexts().back());
    for (const SetupItemNode* button : Buttons()) {
      const auto& widget = *button->view()->GetControllerAs<gui::CTextButton>();
      EXPECT_LE(widget.GetLabel().GetView().GetWidth(), button->view()->GetWidth()) << language;
      EXPECT_EQ(button->view()->GetHeight(), Buttons().front()->view()->GetHeight()) << language;
    }
  }
  EXPECT_EQ(titles.size(), kDifferentTitles);
}

// The start-up flow then boots as it would have without setup.
TEST_F(StartPageTest, ContinuingEndsSetupWithoutAReset) {
  OpenStartPage();
  Choose(strings::kContinueBooting);
  EXPECT_EQ(result, Status::kSuccess);
  EXPECT_FALSE(ending);
}

TEST_F(StartPageTest, TheShellRunsFromTheFirmwareVolumeAndThePageComesBack) {
  firmware.volume.AddSection(boot::kShellFile, efi::SectionType::kPe32,
                             firmware.images.AddProgram(startup.Program("shell", Status::kSuccess)));
  OpenStartPage();
  Press(ScanCode::kRight);
  Press(ScanCode::kRight);
  Press(efi::kCharEnter);
  EXPECT_THAT(startup.log, ElementsAre("setup", "shell"));
  EXPECT_TRUE(Shows(strings::kStartTitle));
  EXPECT_EQ(ButtonOrder().at(2), kShellButton);
}

// Without a shell in the firmware's volume, a drive's "shell.efi" runs, and without that its removable-media file.
TEST_F(StartPageTest, WithoutAShellInTheVolumeADrivesShellRunsOrElseItsBootFile) {
  sim::SataDisk disk{{.signature = 7}};
  disk.volume.PutFile(boot::kRemovableMediaBootFile,
                      firmware.images.AddProgram(startup.Program("boot file", Status::kSuccess)));
  sim::SataDisk other{{.signature = 8}};
  OpenStartPage();
  Press(ScanCode::kRight);
  Press(ScanCode::kRight);
  Press(efi::kCharEnter);
  EXPECT_THAT(startup.log, ElementsAre("setup", "boot file"));
  other.volume.PutFile(u"shell.efi", firmware.images.AddProgram(startup.Program("shell", Status::kSuccess)));
  Press(efi::kCharEnter);
  EXPECT_THAT(startup.log, ElementsAre("setup", "boot file", "shell"));
  EXPECT_TRUE(Shows(strings::kStartTitle));
}

TEST_F(StartPageTest, TheKeyboardReachesEveryButtonAndEnterOpensSetupAgain) {
  OpenStartPage();
  const auto focused = [] { return gui::GetFocusManager().Find(gui::FocusSearch::kFocused); };
  const std::vector<SetupItemNode*> buttons = Buttons();
  // Tab goes from left to right, and round again.
  for (size_t press = 0; press <= 2 * buttons.size(); ++press) {
    EXPECT_EQ(focused(), buttons[press % buttons.size()]->view()) << press;
    Press(u'\t');
  }
  Press(efi::ScanCode::kLeft);
  Press(efi::kCharEnter);
  EXPECT_TRUE(IsAdvancedModeShown());
  Leave();
}

class BootListTest : public StartPageTest {
 protected:
  std::vector<SetupItemNode*> Options() {
    return ItemsInPlace([](const SetupItemNode& node) {
      return node.widget_type() == gui::WIDGET_TYPE_TEXT_BUTTON && node.parent() &&
             node.parent()->widget_type() == gui::WIDGET_TYPE_SCROLL_REORDER;
    });
  }
  std::vector<std::u16string> OptionNames() {
    std::vector<std::u16string> names;
    for (const SetupItemNode* option : Options()) names.push_back(TextFromBytes(option->shown.value.bytes));
    return names;
  }
};

TEST_F(BootListTest, TwelveOptionsAreDraggedAndStoredExactly) {
  for (uint16_t number = 1; number <= 12; ++number) startup.AddProgram(number, "Program " + std::to_string(number));
  OpenStartPage();
  Choose(strings::kBootOrderTitle);
  ASSERT_TRUE(Shows(strings::kBootListTitle));
  ASSERT_EQ(Options().size(), 12u);
  EXPECT_TRUE(ScreenLooksLike("boot_list"));
  Drag(*Options().front(), 0, 5 * kOptionPitch + 10);
  EXPECT_EQ(OptionNames().at(5), u"Program 1");

  Choose(strings::kOk);
  ASSERT_TRUE(Shows(strings::kSaveAndExitTitle));
  Choose(strings::kCancel);
  EXPECT_TRUE(Shows(strings::kBootListTitle));
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));

  Press(ScanCode::kEscape);
  Choose(strings::kOk);
  EXPECT_TRUE(Shows(strings::kStartTitle));
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 11, 12));

  // A save from setup afterwards keeps it.
  Choose(strings::kEnterSetup);
  Press(ScanCode::kF10);
  Choose(strings::kOk);
  ASSERT_TRUE(result || ending);
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 11, 12));
}

// The odd last byte of the order is no option.
TEST_F(BootListTest, WithoutADragNothingIsWritten) {
  startup.AddProgram(3, "Three");
  startup.AddProgram(1, "One");
  firmware.variables.Set(boot::kBootOrder, HalfAWordMore(Words({3, 1})));
  OpenStartPage();
  Choose(strings::kBootOrderTitle);
  EXPECT_THAT(OptionNames(), ElementsAre(u"Three", u"One"));
  firmware.variables.Set(boot::kBootOrder, boot::OrderBytes(boot::Order{1}));
  Choose(strings::kOk);
  Choose(strings::kOk);
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(1));
}

class BbsMenuTest : public StartPageTest {
 protected:
  sim::LegacyBios bios;
};

TEST_F(BbsMenuTest, AnEntryBootsAtOnceAndTheMenuComesBackWhenItFails) {
  bios.Add(efi::BbsDeviceType::kCdRom, "Optical");
  startup.AddProgram(1, "First", Status::kSuccess);
  startup.AddOption(2, test::LoadOptionBytes(u"CD/DVD", test::LegacyPath(efi::BbsDeviceType::kCdRom)));
  firmware.variables.Set(engine::kLegacyDevOrder, test::LegacyGroupBytes(efi::BbsDeviceType::kCdRom, {0}));
  OpenStartPage();
  Choose(strings::kBbsMenu);
  EXPECT_THAT(ShownTexts(), Contains(u"Optical"));
  Click(*FindText(u"Optical"));
  EXPECT_EQ(bios.boots.size(), 1u);
  EXPECT_TRUE(Shows(strings::kBbsMenu));
  Press(ScanCode::kEscape);
  Choose(strings::kCancel);
  EXPECT_TRUE(Shows(strings::kBbsMenu));
  Choose(strings::kOk);
  Choose(strings::kOk);
  EXPECT_TRUE(Shows(strings::kStartTitle));
}

TEST_F(BbsMenuTest, WithAResetPendingABootFirstOffersToSave) {
  startup.AddProgram(1, "First", Status::kSuccess);
  OpenStartPage();
  Choose(strings::kBbsMenu);
  CallInLoop([] { engine::SetResetNeeded(true); });
  Click(*FindText(u"First"));
  EXPECT_TRUE(Shows(strings::kSaveAndResetTitle));
  EXPECT_THAT(startup.log, ElementsAre("setup"));
}

}  // namespace
}  // namespace velk::frontend
