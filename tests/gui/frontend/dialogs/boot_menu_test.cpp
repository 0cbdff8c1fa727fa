#include "gui/frontend/dialogs/boot_menu.h"

#include "gui/frontend/dialogs/dialog_fixture.h"

namespace velk::frontend {
namespace {

class GraphicalBootMenuTest : public DialogTest {
 protected:
  void AddPrograms(std::optional<Status> outcome = std::nullopt) {
    machine_.AddProgram(1, "First", outcome);
    machine_.AddProgram(2, "Inactive", outcome, /*attributes=*/0);
    machine_.AddProgram(3, "Last", outcome);
  }
};

TEST_F(GraphicalBootMenuTest, AtStartUpTheChosenRowBoots) {
  AddPrograms();
  Press({ScanCode::kDown});
  ExpectLook("start_up_menu", 474);
  Press({efi::kCharEnter});
  Run(ScanCode::kF8);
  EXPECT_THAT(machine_.log, ElementsAre("Last"));
}

TEST_F(GraphicalBootMenuTest, EscapeBootsTheFirstEntry) {
  AddPrograms();
  Press({ScanCode::kDown, ScanCode::kEscape});
  Run(ScanCode::kF8);
  EXPECT_THAT(machine_.log, ElementsAre("First"));
}

TEST_F(GraphicalBootMenuTest, TheLastRowEntersSetupAndBootsNothing) {
  AddPrograms();
  Press({ScanCode::kEnd, efi::kCharEnter});
  ExpectAdvancedMode();
  Run(ScanCode::kF8);
  EXPECT_THAT(machine_.log, IsEmpty());
}

TEST_F(GraphicalBootMenuTest, InsideSetupABootThatReturnsBringsThePageBack) {
  AddPrograms(Status::kSuccess);
  Then(ShowBootMenu);
  ExpectShown({u"Boot Menu", u"First", u"Last", u"Cancel"});
  ExpectLook("boot_menu", 410);
  Press({ScanCode::kDown, efi::kCharEnter});
  ExpectAdvancedMode();
  Run();
  EXPECT_THAT(machine_.log, ElementsAre("Last"));
  EXPECT_FALSE(pointer_.hidden);
}

TEST_F(GraphicalBootMenuTest, WithoutAnActiveEntryThereIsOnlyANotice) {
  machine_.AddProgram(2, "Inactive", std::nullopt, /*attributes=*/0);
  Then(ShowBootMenu);
  ExpectShown({u"Boot Menu", u"The system cannot find any bootable devices.", u"Ok"});
  Run();
}

}  // namespace
}  // namespace velk::frontend
