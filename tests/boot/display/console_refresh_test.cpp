#include "boot/display/console_refresh.h"

#include <gtest/gtest.h>

#include "boot/display/display_fixture.h"
#include "support/text_machine.h"
#include "textui/message_window.h"

namespace velk::boot {
namespace {

constexpr Guid kSignOnImageFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

class ConsoleRefreshTest : public testing::Test, protected test::TextMachine, protected test::FreshStartup {
 protected:
  ConsoleRefreshTest() { textui::PrintPostMessageText(u"early message", textui::PrintMode::kAsLine); }
};

TEST_F(ConsoleRefreshTest, MessagesAppearBelowTheSignOnImageAndAgainAfterEachRefresh) {
  volume.AddSection(kSignOnImageFile, efi::SectionType::kRaw, WhiteBmp(8, 39));
  ASSERT_TRUE(LocateGraphicsOutput());
  for (int time = 0; time < 2; ++time) {
    engine::SetStartupPhase(engine::STARTUP_PHASE_WAIT_KEYS);
    RefreshPostConsoleMode();
    EXPECT_EQ(Find(u"early message").row, 3);
    EXPECT_EQ(engine::GetStartupPhase(), engine::STARTUP_PHASE_TEXT_SCREEN);
  }
}

TEST_F(ConsoleRefreshTest, AfterSetupOnlyALargerModeIsLeftAndTheConsoleCleared) {
  console.SetModes({{128, 40}, {100, 31}});
  engine::SetStartupPhase(engine::STARTUP_PHASE_BOOTING);
  RefreshPostConsoleMode();
  EXPECT_EQ(console.size().columns, 100U);
  EXPECT_FALSE(console.Shows(u"early message"));
  EXPECT_EQ(engine::GetStartupPhase(), engine::STARTUP_PHASE_BOOTING);
}

}  // namespace
}  // namespace velk::boot
