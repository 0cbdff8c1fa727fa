// The dialogs that other drivers open through the two protocols.
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::frontend {
namespace {

using engine::StartupServices;
using Operation = efi::ProgressBoxOperation;

efi::SetupVariableInterface& Interface() { return *FindProtocol<efi::SetupVariableInterface>(); }

class DialogServicesTest : public DialogTest {
 protected:
  void OpenBox(const char16_t* title, uint8_t type) {
    Then([=, this] {
      uint8_t answer = efi::kBoxUnanswered;
      EXPECT_EQ(StartupServices().StartupMessageBox(title, u"Text", type, &answer), Status::kSuccess);
      answers_.push_back(answer);
    });
  }

  void OpenSelection(std::vector<efi::SelectionEntry> entries, Status status, uint16_t index) {
    Then([=] mutable {
      uint16_t chosen = 99;
      EXPECT_EQ(StartupServices().StartupSelectionPopup(nullptr, strings::kWarning, 0xFFFF, entries.data(),
                                                        entries.size(), &chosen),
                status);
      EXPECT_EQ(chosen, index);
    });
  }

  Status Progress(Operation operation, const char16_t* title, size_t percent, bool with_box = true) {
    void* box = nullptr;
    return StartupServices().StartupProgressBox(operation, title, title, nullptr, percent, with_box ? &box : nullptr,
                                                nullptr);
  }

  std::vector<int> answers_;
};

TEST_F(DialogServicesTest, AMessageBoxHasTheButtonsOfItsTypeAndEscapeAnswersNo) {
  OpenBox(nullptr, efi::MSGBOX_TYPE_OK);
  ExpectShown({u"", u"Text", u"Ok"});
  Press({efi::kCharEnter});
  OpenBox(u"Title", efi::MSGBOX_TYPE_YES_NO);
  ExpectShown({u"Title", u"Text", u"Yes", u"No"});
  ExpectLook("question");
  Press({ScanCode::kF10, ScanCode::kRight, efi::kCharEnter});
  OpenBox(u"Title", efi::MSGBOX_TYPE_OK | efi::MSGBOX_ALIGN_LEFT);
  ExpectShown({u"Title", u"Text", u"Ok", u"Cancel"});
  Press({ScanCode::kEscape});
  ExpectAdvancedMode();
  Run();
  EXPECT_THAT(answers_, ElementsAre(0, 1, 1));
}

TEST_F(DialogServicesTest, ABoxOnTopOfAQuestionNeitherEndsNorAnswersIt) {
  OpenBox(u"Question", efi::MSGBOX_TYPE_YES_NO);
  Press({ScanCode::kRight});
  OpenBox(u"Notice", efi::MSGBOX_TYPE_OK);
  Click(dialog::kOk);
  ExpectShown({u"Question", u"Text", u"Yes", u"No"});
  Press({efi::kCharEnter});
  ExpectAdvancedMode();
  Run();
  EXPECT_THAT(answers_, ElementsAre(0, 1));
}

TEST_F(DialogServicesTest, ASelectionReportsTheCallersIndexAndForgetsTheLastChoice) {
  const std::vector<efi::SelectionEntry> entries{{.string_id = efi::kSelectionKeyOnlyId},
                                                 {.string_id = strings::kMonday},
                                                 {.string_id = strings::kFriday, .kind = efi::SelectionKind::kExit},
                                                 {.string_id = strings::kSunday, .kind = efi::SelectionKind::kDimmed},
                                                 {.string_id = strings::kMonday}};
  OpenSelection(entries, Status::kSuccess, 3);
  ExpectShown({u"WARNING", u"", u"Monday", u"Sunday", u"Monday", u"Ok", u"Cancel"});
  Press({ScanCode::kDown, efi::kCharEnter});
  OpenSelection(entries, Status::kUnsupported, 1);
  Press({ScanCode::kEscape});
  OpenSelection(entries, Status::kSuccess, 1);
  Press({ScanCode::kEnd, efi::kCharEnter});
  OpenSelection(entries, Status::kUnsupported, 1);
  Click(dialog::kOk);
  ExpectAdvancedMode();
  OpenSelection({entries[0], entries[2]}, Status::kUnsupported, 0);
  ExpectShown({u"ERROR", u"No Valid File Available in the Selected File System", u"Ok", u"Cancel"});
  Run();
}

TEST_F(DialogServicesTest, TheProgressBoxNeverBlocksAndStopsShortOfTheEnd) {
  Then([this] {
    EXPECT_EQ(Progress(Operation::kOpen, u"Work", 0), Status::kSuccess);
    EXPECT_EQ(pointer_.use, efi::PointerUse::kSuspended);
    EXPECT_EQ(Progress(Operation::kUpdate, nullptr, 42), Status::kSuccess);
  });
  ExpectShown({u"Work", u"Work", u"Progress: 42%"});
  ExpectLook("progress");
  Then([this] {
    const auto script = std::exchange(pointer_.on_poll, nullptr);
    for (const std::u16string dots : {u"", u".", u"..", u"...", u""}) {
      Ignore(Progress(Operation::kUpdate, nullptr, 100));
      EXPECT_EQ(ShownTexts().back(), u"Progress: 99%" + dots);
    }
    pointer_.on_poll = script;
    EXPECT_EQ(Progress(Operation::kUpdate, nullptr, 5, /*with_box=*/false), Status::kUnsupported);
    EXPECT_EQ(Progress(Operation{9}, nullptr, 5), Status::kSuccess);
    EXPECT_EQ(Progress(Operation::kClose, nullptr, 0), Status::kSuccess);
    EXPECT_EQ(pointer_.use, efi::PointerUse::kActive);
  });
  ExpectAdvancedMode();
  Run();
}

TEST_F(DialogServicesTest, ATextModeBoxLeavesNothingOnTheScreen) {
  Then([this] {
    efi::Event timer = nullptr;
    firmware_.display.pixels_written = 0;
    Ignore(StartupServices().StartupTimedInfoBox(u"Title", u"Text", 0, &timer));
  });
  Then([this] { EXPECT_GE(firmware_.display.pixels_written, 1024u * 768); });
  Run();
}

TEST_F(DialogServicesTest, TheEditBoxKeepsToItsLengthAndOnlyOkChangesTheText) {
  std::vector<char16_t> text{u'a', u'b', 0, 0, 0};
  Then([&] { Interface().ShowEditBoxService(engine::kEngineStrings, strings::kYes, strings::kNo, text.data(), 4); });
  ExpectShown({u"Yes", u"No", u"ab", u"Ok", u"Cancel"});
  Type(u"cdef");
  Click(dialog::kOk);
  Then([&] { Interface().ShowEditBoxService(nullptr, strings::kYes, strings::kNo, text.data(), 4); });
  ExpectShown({u"Edit Box", u"Please input..............", u"abcd", u"Ok", u"Cancel"});
  ExpectLook("edit_box", 400);
  Type(u"\b\b");
  Click(dialog::kCancel);
  ExpectAdvancedMode();
  Run();
  EXPECT_EQ(ViewOf(text.data()), u"abcd");
}

TEST_F(DialogServicesTest, TheVariableInterfaceReachesTheCacheItself) {
  Then([] {
    const engine::VariableRecord& setup = engine::Variables()[0];
    void* data = nullptr;
    size_t size = 0;
    const Guid other{.data1 = 1};
    EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &other, &data, &size), Status::kNotFound);
    EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &setup.guid, &data, &size), Status::kSuccess);
    EXPECT_EQ(data, engine::VariableCache().View(0).data());

    efi::SetupVariableTables tables{};
    EXPECT_EQ(Interface().GetSetupVariableTables(&tables), Status::kSuccess);
    EXPECT_EQ(tables.cache[0].data, data);
    const auto* list = static_cast<const uint32_t*>(tables.variable_list);
    EXPECT_EQ(list[0], engine::VariableCount());
    EXPECT_EQ(*reinterpret_cast<const Guid*>(list + list[1] / sizeof *list), setup.guid);

    const PoolPtr<void> copy{Interface().ReadVariableByIndex(0, &size)};
    EXPECT_EQ(size, tables.cache[0].size);
    EXPECT_EQ(Interface().WriteVariableByIndex(0, copy.get(), size), Status::kSuccess);
  });
  Edit(board::questions::kReceiveBuffer, 32);
  Then([] {
    Interface().LoadSetupDefaultsService();
    EXPECT_EQ(Number(board::questions::kReceiveBuffer), 256u);
    EXPECT_EQ(Interface().LaunchOcProfilePage(&Interface()), Status::kLoadError);
  });
  Then([] { EXPECT_THAT(ShownTexts(), Contains(u"Unable to launch O.C. Profile")); });
  Press({efi::kCharEnter});
  Run();
}

TEST_F(DialogServicesTest, TheVariableInterfaceIsHarmlessAfterSetupAndRefusesNull) {
  machine_.AddProgram(1, "system");
  Then(ConfirmExitWithoutSaving);
  Press({efi::kCharEnter});
  Run();
  ASSERT_THAT(machine_.log, ElementsAre("system"));

  efi::SetupVariableTables tables{};
  void* data = nullptr;
  size_t size = 0;
  char16_t text[2] = {};
  Interface().LoadSetupDefaultsService();
  EXPECT_EQ(Interface().GetSetupVariableTables(&tables), Status::kSuccess);
  EXPECT_EQ(tables.cache, nullptr);
  EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &engine::Variables()[0].guid, &data, &size), Status::kNotFound);
  EXPECT_EQ(Interface().ShowEditBoxService(nullptr, 0, 0, text, 1), 0u);
  EXPECT_EQ(Interface().LaunchOcProfilePage(text), Status::kNotReady);
  EXPECT_EQ(Interface().GetSetupVariableTables(nullptr), Status::kInvalidParameter);
  EXPECT_EQ(Interface().ReadVariableByIndex(0, nullptr), nullptr);
  EXPECT_EQ(Interface().ShowMessageBoxByStringId(nullptr, 1), 255);
}

}  // namespace
}  // namespace velk::frontend
