/*
 * Runs the graphical boot menu both ways it can appear: by itself at start-up, and as a dialog
 * inside setup. Each test registers programs first, then opens the menu, sends keys and reads the
 * log, which shows whether setup ran and what was booted after it.
 */
#include "gui/frontend/dialogs/boot_menu.h"

#include "boot/startup.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/run/graphical_setup.h"

namespace velk::frontend {
namespace {

class GraphicalBootMenuTest : public DialogTest {
 protected:
  // The base class would enter setup here, but these tests have to add their programs first, and
  // some never enter the normal pages.
  void SetUp() override {}

  void OpenAtStartUp() {
    AddPrograms();
    Call([] {
      // The phase is set before the run is created, so that setup comes up with the menu instead
      // of its pages.
      engine::SetStartupPhase(engine::STARTUP_PHASE_BOOT_MENU);
      SetupRun run{boot::ConnectedStartup()};
      return RunGraphicalSetup(run);
    });
  }
  // The second program has no active attribute and must not get a row in the menu. An outcome of
  // kSuccess is used for a boot that returns to setup.
  void AddPrograms(std::optional<Status> outcome = std::nullopt) {
    startup.AddProgram(1, "First", outcome);
    startup.AddProgram(2, "Inactive", outcome, /*attributes=*/0);
    startup.AddProgram(3, "Last", outcome);
  }
};

TEST_F(GraphicalBootMenuTest, AtStartUpTheChosenRowBoots) {
  OpenAtStartUp();
  // One step goes from "First" straight to "Last", as the inactive entry has no row between them.
  Press(ScanCode::kDown);
  EXPECT_TRUE(LooksLike("start_up_menu", 472));
  Press(efi::kCharEnter);
  EXPECT_THAT(startup.log, ElementsAre("setup", "Last"));
}

TEST_F(GraphicalBootMenuTest, EscapeBootsTheFirstEntry) {
  OpenAtStartUp();
  // The selection is moved first, to show that Escape ignores it and takes the first entry.
  Press({ScanCode::kDown, ScanCode::kEscape});
  EXPECT_THAT(startup.log, ElementsAre("setup", "First"));
}

TEST_F(GraphicalBootMenuTest, TheLastRowEntersSetupAndBootsNothing) {
  OpenAtStartUp();
  // End jumps past the programs to the row that leads into setup.
  Press({ScanCode::kEnd, efi::kCharEnter});
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_THAT(startup.log, ElementsAre("setup"));
}

TEST_F(GraphicalBootMenuTest, InsideSetupABootThatReturnsBringsThePageBack) {
  AddPrograms(Status::kSuccess);
  Enter();
  CallInLoop(ShowBootMenu);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Boot Menu", u"First", u"Last", u"Cancel"));
  EXPECT_TRUE(LooksLike("boot_menu", 414));
  Press({ScanCode::kDown, efi::kCharEnter});
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_THAT(startup.log, ElementsAre("setup", "Last"));
  // Booting may take the pointer off the screen, so it has to be back once the program returns.
  EXPECT_FALSE(pointer.hidden);
}

TEST_F(GraphicalBootMenuTest, WithoutAnActiveEntryThereIsOnlyANotice) {
  startup.AddProgram(2, "Inactive", std::nullopt, /*attributes=*/0);
  Enter();
  CallInLoop(ShowBootMenu);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Boot Menu", u"The system cannot find any bootable devices.", u"Ok"));
}

}  // namespace
}  // namespace velk::frontend
