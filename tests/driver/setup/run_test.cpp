#include <set>

#include "base/scope.h"
#include "boot/screen/startup_presenter.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/startup_state.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/text/typeface_table.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/run/graphical_setup.h"
#include "gui/frontend/run/setup_fonts.h"
#include "platform/protocols.h"
#include "setup_test.h"
#include "simulator/screen_keyboard.h"
#include "uefi/board/image_provider.h"

namespace velk::test {
namespace {

constexpr Guid kSetupEnterGroup = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr uint16_t kResetControlPort = 0xCF9;

class RunTest : public SetupTest {
 protected:
  template <typename Protocol>
  void Withdraw() {
    PowerOn();
    for (const efi::Handle handle : HandlesWith(Protocol::kGuid))
      ASSERT_EQ(UninstallProtocol(*FindProtocol<Protocol>(handle), handle), Status::kSuccess);
  }

  void SendForm(efi::HiiHandle forms) {
    Call([forms] {
      const auto* browser = FindProtocol<efi::FormBrowser2Protocol>();
      return browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr);
    });
  }
};

TEST_F(RunTest, ASecondEntryStartsAfreshAndLeavesNothingMoreBehind) {
  const auto visit = [this] {
    Enter();
    EXPECT_EQ(CurrentForm(), engine::kStartForm);
    OpenForm(kTrustedComputingForm);
    EXPECT_EQ(ValueOf(questions::kTpmSupport), 0);
    Activate(questions::kTpmSupport);
    Leave();
    EXPECT_EQ(result, Status::kSuccess);
    const size_t strings = firmware.hii.FindStrings(engine::EngineHiiHandle())->strings.size();
    return std::tuple{firmware.scheduler.open_events(), firmware.memory.pool_blocks(), AllHandles().size(), strings};
  };
  PowerOn();
  const auto held = visit();
  EXPECT_EQ(visit(), held);
  EXPECT_EQ(std::ranges::count(firmware.handles.history(), kSetupEnterGroup), 2);
  EXPECT_EQ(boot::CurrentStartupPresenter(boot::ConnectedStartup()), nullptr);
  EXPECT_FALSE(pointer.started);
  EXPECT_TRUE(SamePicture(Screen(), *graphics::Bitmap::Create(1024, 768)));
}

// Entering takes the setup data's pages from the tables that leaving set back, or copies them if anything edited those.
TEST_F(RunTest, EveryEntryStartsFromTheSetupDataPagesAndLeavingSetsThemBack) {
  const auto pages_of_entry = [this] {
    Enter();
    std::vector<std::tuple<efi::FormId, bool, uint16_t, uint32_t, size_t, efi::StringId>> pages;
    for (const engine::PageRecord& page : engine::Pages())
      pages.emplace_back(page.form_id, page.IsPresent(), page.parent_page, page.flags, page.controls.size(),
                         page.title);
    Leave();
    EXPECT_EQ(engine::Pages().size(), engine::SetupData().tables.pages.size());
    EXPECT_FALSE(std::ranges::any_of(engine::Pages(), &engine::PageRecord::IsPresent));
    return pages;
  };
  PowerOn();
  const auto first = pages_of_entry();
  ASSERT_GT(first.size(), 2u);
  EXPECT_EQ(pages_of_entry(), first);
  engine::EditCurrentTables([](engine::FormTables& tables) {
    tables.pages[1].title = 0;
    tables.pages[1].controls.clear();
  });
  EXPECT_EQ(pages_of_entry(), first);
}

// The fonts are read once, by the prompt's wait or by the first entry, and every run after sets its texts in them.
TEST_F(RunTest, TheFontsAreReadAheadOnceAndLastFromRunToRun) {
  const Guid fonts[] = {frontend::theme::kRegular, frontend::theme::kMedium, frontend::theme::kWide};
  const auto has_its_fonts = [this, &fonts] {
    Enter();
    std::set<const graphics::Typeface*> found;
    CallInLoop([&] {
      for (const Guid& font : fonts) found.insert(gui::FindTypeface(font).get());
    });
    Leave();
    return found.size() == std::size(fonts) && !found.contains(nullptr);
  };
  Call([] {
    frontend::PrepareSetupFonts(boot::ConnectedStartup());
    frontend::PrepareSetupFonts(boot::ConnectedStartup());
    return Status::kSuccess;
  });
  firmware.volume.RemoveFile(fonts[0]);
  firmware.volume.RemoveFile(fonts[1]);
  EXPECT_TRUE(has_its_fonts());
  firmware.volume.RemoveFile(fonts[2]);
  EXPECT_TRUE(has_its_fonts());
}

TEST_F(RunTest, SendFormShowsOnlyThatDriversFormsAndSavesThem) {
  const efi::HiiHandle forms = AddDriver({Form(1, {Checkbox({1, 0}), Link(2)}), Form(2, {Checkbox({2, 1})})});
  SendForm(forms);
  EXPECT_EQ(CurrentForm(), 1);
  EXPECT_FALSE(Shows(u"Main"));
  Leave();
  Enter();
  EXPECT_EQ(CurrentForm(), engine::kStartForm);
  Leave();

  SendForm(forms);
  Press({kDown, kCharEnter});
  Activate(2);
  SaveAndReset();
  EXPECT_THAT(firmware.variables.Get(kDriverVariable), testing::Contains(std::byte{1}).Times(1));
}

TEST_F(RunTest, TheOnScreenKeyboardMakesWayForADialogAndComesBack) {
  const sim::ScreenKeyboard keyboard;
  Enter();
  CallInLoop([] { Ignore(gui::TogglePointerCursor(), "the test drives the code; what it checks comes after"); });
  Press(kF1);
  EXPECT_FALSE(keyboard.active());
  Press(kEscape);
  EXPECT_EQ(firmware.display.ColorAt(keyboard.XOf(u'a'), keyboard.YOfKeys()), sim::ScreenKeyboard::kKeyColor);
  Leave();
  EXPECT_FALSE(keyboard.started());
}

TEST_F(RunTest, NeedsThePointerDriver) {
  Withdraw<efi::BoardPointerProtocol>();
  Enter();
  EXPECT_EQ(result, Status::kNotFound);
  EXPECT_FALSE(frontend::IsGraphicalSetupRunning());
}

TEST_F(RunTest, DoesWithoutPicturesAndTakesTheFirstModeOfItsWidth) {
  Withdraw<efi::ImageProviderProtocol>();
  firmware.display.SetModes({{800, 600}, {1024, 600}, {1024, 768}});
  Enter();
  EXPECT_EQ(firmware.display.height(), 600);
  Leave();
  EXPECT_EQ(result, Status::kSuccess);
}

TEST_F(RunTest, AFullResetThatDoesNotHappenIsFollowedByAColdOne) {
  Enter();
  firmware.hardware.ports[kResetControlPort] = 0x08;
  SaveAndReset();
  EXPECT_EQ(firmware.hardware.ports[kResetControlPort], 0x0E);
  EXPECT_EQ(firmware.reset_type, efi::ResetType::kCold);
}

// Each entry either fails and returns, or shows a setup that can be left.
TEST_F(RunTest, MemoryThatRunsOutOnTheWayInNeverTrapsTheUser) {
  PowerOn();
  size_t failures = 0;
  for (size_t call = 0; !sim::Memory::failure().pending(); call += 1 + call / 8) {
    sim::Memory::failure().FailCall(call);
    Enter();
    failures += result.has_value();
    const ScopedValue no_more_failures{sim::Memory::failure(), {}};
    Leave();
  }
  sim::Memory::failure().Cancel();
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace velk::test
