// Saving, discarding and the change log.
#include "engine/hii_strings.h"
#include "engine/passwords/stored_password.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/dialogs/event_log.h"

namespace velk::frontend {
namespace {

using namespace board::questions;

// The tests open the save, discard and leave dialogs from inside setup's loop, answer them with
// simulated keys, and then compare three places: the edited number in setup, the variable in the
// simulated firmware, and the stored event log. An edit stays in setup until a save writes it out,
// so the first two can differ. How the run ended, by a reset or by going on booting, is read from
// `ending` and `result`. The second fixture adds boot options, a password and a language, which
// the dialogs name but the log omits.
constexpr VariableId kEventLog{u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr VariableId kSaveCount{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};
constexpr char16_t kNoChanges[] = u"You have not made any changes to the BIOS settings.";
constexpr VariableId kPasswords{u"OLMKRASetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};
// Byte offset of the slot in the password variable; with a slot size of 40 it covers bytes 40 to
// 79.
constexpr size_t kAdministratorSlot = 40;
constexpr size_t kSlotSize = 40;

class SavingTest : public DialogTest {
 protected:
  // Enter answers with the button that has the focus when the dialog opens, so this accepts the
  // question. If the action then reports a failure, that message is still up on return, and the
  // caller needs another Enter to close it.
  void Confirm(void (*question)()) {
    CallInLoop(question);
    Press(efi::kCharEnter);
  }
  void ExpectBuffer(uint64_t size) { EXPECT_EQ(Number(kReceiveBuffer), size); }
  // The list is taken by value so that the dialog's title, question and buttons can be wrapped
  // around it. The comparison is exact: an extra, missing or reordered change fails the test.
  void ExpectChanges(Texts lines) {
    lines.insert(lines.begin(), {u"Save & reset", u"Save configuration and reset?"});
    lines.insert(lines.end(), {u"Ok", u"Cancel"});
    EXPECT_EQ(ShownTexts(), lines);
  }
  // What else a save stores fails as a setting would.
  void ExpectRefusedWriteToFailTheSave(const VariableId& refused) {
    Edit(kReceiveBuffer, 128);
    firmware.variables.WriteProtect(refused);
    Confirm(ShowSaveChangesPage);
    EXPECT_TRUE(Shows(strings::kSaveFailed));
    Press(efi::kCharEnter);
    EXPECT_EQ(ending, std::nullopt);
    EXPECT_FALSE(engine::ResetNeeded());
    // The edit must survive the failure, so that the user can try again without entering it anew.
    ExpectBuffer(128);
  }
  // Reads the firmware's variable, where Number() in ExpectBuffer gives the value being edited;
  // the two differ between an edit and its save. The variable must exist and reach past the
  // offset, as the result is dereferenced unchecked.
  uint16_t StoredBuffer() const {
    const auto& place = board::places::kReceiveBuffer;
    return *ReadAt<uint16_t>(firmware.variables.Get(place.variable), place.offset);
  }
};

TEST_F(SavingTest, OkStoresTheChangesThatStandAtTheLastOpeningAndResets) {
  Press(ScanCode::kF10);
  ExpectChanges({kNoChanges});
  Press(ScanCode::kEscape);
  Edit(kPowerSaving, 1);
  Press(ScanCode::kF10);
  Choose(strings::kCancel);
  // Takes back the edit that the cancelled page had listed. The log must be built from what stands
  // at the next F10, so this setting may not appear in it.
  Edit(kPowerSaving, 0);
  Edit(kReceiveBuffer, 128);
  Edit(kPowerLimit, 100000);
  Press(ScanCode::kF10);
  EXPECT_TRUE(LooksLike("save"));
  Press(efi::kCharEnter);
  EXPECT_EQ(ending, sim::Ending::kReset);
  EXPECT_EQ(StoredBuffer(), 128);
  const Texts log = ReadEventLog();
  // One line for the time stamp, one for the buffer and one for the power limit.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_THAT(Narrow(log[0]), testing::MatchesRegex(R"(\[[0-9]{4}/../.. ..:..:..\])"));
  EXPECT_THAT(log, Contains(u"Receive Buffer Size [256]->[128]"));
}

TEST_F(SavingTest, OnlyVisibleSettingsAreListedAndASignedNumberHasItsSign) {
  const auto log = [this] {
    CallInLoop(ShowSaveChangesPage);
    return ShownTexts();
  };
  Edit(kDriveFrozen, 1);
  Edit(kDriveMasterPasswordAllowed, 1);
  // The setting is held as 16 unsigned bits, so -25 is stored as 65536 - 25 = 65511; the list must
  // turn it back into a signed number.
  Edit(kCpuVoltageOffset, static_cast<uint16_t>(-25));
  EXPECT_THAT(log(), Contains(kNoChanges));
  // With this value the voltage offset becomes visible, and its earlier edit enters the list
  // without being made again.
  Edit(kCpuVoltage, 2);
  // Index 0 is the title, 1 the question, 2 the change of kCpuVoltage, and 3 the offset.
  EXPECT_TRUE(log()[3].ends_with(u" [0]->[-25]"));
}

// An empty list of changes still resets, but creates no log variable, so a log from an earlier
// session would not be replaced by an empty one.
TEST_F(SavingTest, OkWithoutAChangeResetsAndStoresNoLog) {
  Press({ScanCode::kF10, efi::kCharEnter});
  EXPECT_EQ(ending, sim::Ending::kReset);
  EXPECT_EQ(firmware.variables.Find(kEventLog), nullptr);
}

TEST_F(SavingTest, ARefusedSaveKeepsTheUserInSetupWithTheEdits) {
  Edit(kPowerSaving, 1);
  Edit(kPerformanceBoost, 1);
  Edit(kReceiveBuffer, 128);
  // Each of the four ways to save must refuse this combination of edits. The first Enter accepts
  // the question and leaves a message up; the second closes it and must uncover no further dialog.
  for (const auto save : {ShowSaveChangesPage, ConfirmSaveAndExit, ConfirmSaveAndReset, ConfirmSaveChangesItem}) {
    Confirm(save);
    EXPECT_TRUE(IsModalDialogUp());
    Press(efi::kCharEnter);
    EXPECT_TRUE(NoDialogIsUp());
  }
  ExpectBuffer(128);
  EXPECT_FALSE(engine::ResetNeeded() || engine::ChangesSaved());
  EXPECT_EQ(firmware.variables.Find(kEventLog), nullptr);
}

TEST_F(SavingTest, AFailedSaveSaysSoAndCanBeRepeated) {
  Edit(kReceiveBuffer, 128);
  // The failure strikes a single write: the second save below succeeds although nothing is cleared
  // in between.
  firmware.variables.write_failure.FailCall(0);
  Confirm(ShowSaveChangesPage);
  EXPECT_TRUE(Shows(strings::kSaveFailed));
  Press(efi::kCharEnter);
  EXPECT_EQ(ending, std::nullopt);
  ExpectBuffer(128);
  EXPECT_EQ(firmware.variables.Find(kEventLog), nullptr);
  Confirm(ShowSaveChangesPage);
  EXPECT_EQ(ending, sim::Ending::kReset);
}

TEST_F(SavingTest, AFailedWriteOfTheSaveCountFailsTheSave) { ExpectRefusedWriteToFailTheSave(kSaveCount); }

TEST_F(SavingTest, AFailedWriteOfTheLogFailsTheSave) {
  ExpectRefusedWriteToFailTheSave(kEventLog);
  // The settings are written before the log, so 128 is already stored when the log's write is
  // refused. The save still counts as failed and setup does not reset.
  EXPECT_EQ(StoredBuffer(), 128) << "the settings themselves were saved";
}

// The buffer starts at 256. User defaults are saved with 32, then the setting itself is saved with
// 64. F5 answered with Cancel leaves 64, F5 with Ok loads 256, and F2 brings back the saved 64.
TEST_F(SavingTest, DefaultsAndPreviousValuesReplaceTheEdits) {
  Edit(kReceiveBuffer, 32);
  Confirm(ConfirmSaveUserDefaults);
  Edit(kReceiveBuffer, 64);
  Confirm(ConfirmSaveChangesItem);
  Press({ScanCode::kF5, ScanCode::kRight, efi::kCharEnter});
  ExpectBuffer(64);
  Press({ScanCode::kF5, efi::kCharEnter});
  ExpectBuffer(256);
  Press({ScanCode::kF2, efi::kCharEnter});
  ExpectBuffer(64);
  Press(ScanCode::kF10);
  // The list compares with the value from when setup was entered, not with the last save;
  // otherwise the 64 that is already stored would not be listed.
  ExpectChanges({u"Receive Buffer Size [256]->[64]"});
  Confirm(ConfirmRestoreUserDefaults);
  ExpectBuffer(32);
  // Restoring user defaults changes the edited value to 32 and leaves the store alone until a
  // save.
  EXPECT_EQ(StoredBuffer(), 64);
}

TEST_F(SavingTest, LeavingWithoutSavingDropsAPendingReset) {
  Edit(kReceiveBuffer, 32);
  engine::SetResetNeeded(true);
  Confirm(ConfirmLeaveWithoutSaving);
  ASSERT_TRUE(Shows(strings::kStartTitle));
  Choose(strings::kContinueBooting);
  EXPECT_EQ(result, Status::kSuccess);
  EXPECT_EQ(StoredBuffer(), 256);
}

// The counterpart of the test above: once a save has happened, even one with nothing to write,
// leaving has to honour the pending reset.
TEST_F(SavingTest, LeavingAfterASaveKeepsAPendingReset) {
  engine::SetResetNeeded(true);
  Confirm(ConfirmSaveChangesItem);
  Confirm(ConfirmExitWithoutSaving);
  EXPECT_EQ(ending, sim::Ending::kReset);
}

TEST_F(SavingTest, NoHotKeyOpensADialogOverAnother) {
  Press({ScanCode::kF1, ScanCode::kF2, ScanCode::kF5, ScanCode::kF10, ScanCode::kF11});
  EXPECT_TRUE(LooksLike("help"));
  Press(ScanCode::kEscape);
  // One Escape must be enough; a hot key that had been queued behind the help would open its
  // dialog now.
  EXPECT_TRUE(NoDialogIsUp());
}

TEST_F(SavingTest, ADriversFormExitStepsBackAndAsksOnlyAtTheTop) {
  OpenPage(Control(kAdministratorPassword).page_index);
  // The status tells the driver which of two things happened: kInvalidParameter when the call
  // stepped back to the start form, kSuccess when it was at the top already and asked about
  // leaving.
  CallInLoop([] { EXPECT_EQ(ExitCurrentForm(), Status::kInvalidParameter); });
  EXPECT_EQ(CurrentForm(), engine::kStartForm);
  CallInLoop([] { EXPECT_EQ(ExitCurrentForm(), Status::kSuccess); });
  EXPECT_TRUE(Shows(strings::kExitWithoutSavingQuestion));
}

TEST_F(SavingTest, ANumberOutOfRangeIsRefusedAndItsRowKeepsTheFocus) {
  OpenPage(Control(kReceiveBuffer).page_index);
  FocusRow(kReceiveBuffer);
  // Three backspaces delete the shown 256 before 9999 is typed and entered.
  Type(u"\b\b\b9999\r");
  EXPECT_THAT(ShownTexts(), ElementsAre(u"ERROR", u"Invalid Input Range", u"Ok"));
  Type(u"\r");
  EXPECT_EQ(FocusedRow(), Row(kReceiveBuffer));
  ExpectBuffer(256);
}

TEST_F(SavingTest, TheStoredLogIsNotTrusted) {
  const auto store = [this](Bytes bytes) { firmware.variables.Set(kEventLog, bytes); };
  const std::u16string_view unterminated{u"one\0two!", 8};
  // The text has 8 characters in 16 bytes. Cutting it to 15 leaves 7 whole characters, "one", a
  // null and "two", plus half of the "!". The half must be dropped and the missing terminator
  // tolerated.
  store(TextBytes(unterminated).first(15));
  CallInLoop(ShowLastModifiedPage);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Last modified", u"Show the items that you last modified and saved.", u"one",
                                        u"two", u"Cancel"));
  CallInLoop([&] {
    // 2000 zero bytes are 1000 null characters, each ending an empty line; the reader stops at 255
    // lines.
    store(sim::ByteVector(2000));
    EXPECT_EQ(ReadEventLog().size(), 255u);
    // A single byte holds no whole character, so the page shows the text for an empty log.
    store(sim::ByteVector(1));
    ShowLastModifiedPage();
    EXPECT_THAT(ShownTexts(), Contains(kNoChanges));
  });
}

class UnloggedChangesTest : public SavingTest {
 protected:
  // The boot options are added before Enter(), so that setup starts with the order 1, 3.
  void SetUp() override {
    startup.AddProgram(1, "First");
    startup.AddProgram(3, "Last");
    Enter();
  }
  static void SetPassword(std::u16string_view text) {
    EXPECT_EQ(engine::WriteControlPassword(Control(kAdministratorPassword), text), Status::kSuccess);
  }
  bool StoresAdministratorPassword() const {
    return !AllZero(Bytes{firmware.variables.Get(kPasswords)}.subspan(kAdministratorSlot, kSlotSize));
  }
  static void SwapBootOrder() {
    // Puts option 3 in first place; the tests below expect option 1 to move to the second, giving
    // 3, 1.
    EXPECT_EQ(engine::WriteCached(engine::kBootOrderVariable, 0, uint16_t{3}), Status::kSuccess);
  }
};

constexpr char16_t kSwappedFirst[] = u"Boot Option #1 [First]->[Last]";
constexpr char16_t kSwappedSecond[] = u"Boot Option #2 [Last]->[First]";

TEST_F(UnloggedChangesTest, TheSaveDialogNamesWhatTheLogLeavesOutAndOkSavesIt) {
  Edit(kReceiveBuffer, 128);
  CallInLoop([] {
    SetPassword(u"ONE");
    SwapBootOrder();
  });
  Press(ScanCode::kF10);
  ExpectChanges({u"Receive Buffer Size [256]->[128]", u"Administrator Password", kSwappedFirst, kSwappedSecond});
  Press(efi::kCharEnter);
  EXPECT_EQ(ending, sim::Ending::kReset);
  EXPECT_THAT(ReadEventLog(), ElementsAre(testing::_, u"Receive Buffer Size [256]->[128]"));
  const sim::ByteVector order = firmware.variables.Get({u"BootOrder"});
  // Two 16-bit entries read as one little-endian number: 3 in the low half and 1 in the high half,
  // or 0x00010003.
  EXPECT_EQ(*ReadAt<uint32_t>(order, 0), 3u | 1u << 16);
  EXPECT_TRUE(StoresAdministratorPassword());
}

TEST_F(UnloggedChangesTest, LeavingWithoutSavingNamesWhatItDropsSinceTheLastSave) {
  const auto leave = [this] {
    CallInLoop(ConfirmLeaveWithoutSaving);
    return ShownTexts();
  };
  CallInLoop([] { SetPassword(u"ONE"); });
  Confirm(ConfirmSaveChangesItem);
  // The password was just saved, so it is no longer a loss to warn about. This list is measured
  // from the last save, unlike that of the save page.
  EXPECT_THAT(leave(), ElementsAre(u"Exit Without Saving", u"Quit without saving?", u"Ok", u"Cancel"));
  Press(ScanCode::kEscape);
  CallInLoop([] {
    SetPassword(u"");
    SwapBootOrder();
  });
  EXPECT_THAT(leave(), ElementsAre(u"Exit Without Saving", u"Quit without saving?", u"Administrator Password",
                                   kSwappedFirst, kSwappedSecond, u"Ok", u"Cancel"));
  Press(efi::kCharEnter);
  ASSERT_TRUE(Shows(strings::kStartTitle));
  Choose(strings::kContinueBooting);
  EXPECT_EQ(result, Status::kSuccess);
  // Clearing the password was dropped on leaving, so the saved one must still be in the store.
  EXPECT_TRUE(StoresAdministratorPassword());
}

TEST_F(UnloggedChangesTest, ALanguageIsNamedInBothAndALeaveTakesItBack) {
  // The row is named in the newly selected language, because the dialog is drawn after the switch.
  constexpr char16_t kFrench[] = u"Langue du syst\u00E8me [English]->[Fran\u00E7ais]";
  CallInLoop([] { SelectLanguage(1); });
  Press(ScanCode::kF10);
  EXPECT_THAT(ShownTexts(), Contains(kFrench));
  Press(ScanCode::kEscape);
  CallInLoop(ConfirmLeaveWithoutSaving);
  EXPECT_THAT(ShownTexts(), Contains(kFrench));
  Press(efi::kCharEnter);
  EXPECT_EQ(engine::SetupLanguage(), "en-US");
}

}  // namespace
}  // namespace velk::frontend
