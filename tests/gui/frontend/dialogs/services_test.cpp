// The dialogs that other drivers open through the two protocols.
#include "boot/screen/startup_presenter.h"
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/dialogs/startup_members.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::frontend {
namespace {

using engine::StartupServices;
using Operation = efi::ProgressBoxOperation;

// The tests call the two protocols as another driver would, from inside setup's loop, and then act
// as the user who sees the result. A message box, selection or edit box holds its caller until it
// is answered, so the fixture's helpers check the status and answer after the test has pressed its
// keys. The progress box returns at once. Startup presenters form a stack whose top one receives
// the boxes, which a collecting presenter and a nested graphical one demonstrate. The variable
// interface is used both while setup runs and after it has been left.
efi::SetupVariableInterface& Interface() { return *FindProtocol<efi::SetupVariableInterface>(); }

class DialogServicesTest : public DialogTest {
 protected:
  void OpenBox(const char16_t* title, uint8_t type) {
    // The title pointer is captured by value because the call is still waiting for its answer when
    // OpenBox has returned.
    CallInLoop([=, this] {
      uint8_t answer = efi::kBoxUnanswered;
      EXPECT_EQ(StartupServices().StartupMessageBox(title, u"Text", type, &answer), Status::kSuccess);
      // Reached when the box ends, so the answers are in the order of ending, not of opening.
      answers_.push_back(answer);
    });
  }

  // `index` is expected even when the status is a refusal, so the popup has to write its result in
  // that case too; the starting 99 would show if it did not.
  void OpenSelection(std::vector<efi::SelectionEntry> entries, Status status, uint16_t index) {
    // The lambda owns a copy of the entries, which must live as long as the popup shows them. It
    // is mutable because the service takes a pointer to non-const entries.
    CallInLoop([=] mutable {
      uint16_t chosen = 99;
      EXPECT_EQ(StartupServices().StartupSelectionPopup(nullptr, strings::kWarning, 0xFFFF, entries.data(),
                                                        entries.size(), &chosen),
                status);
      EXPECT_EQ(chosen, index);
    });
  }

  // Passes `title` as the text as well, so an opened box shows it twice. `box` starts as null on
  // each call: an update finds the open box without the handle that opening gave out.
  Status Progress(Operation operation, const char16_t* title, size_t percent, bool with_box = true) {
    void* box = nullptr;
    return StartupServices().StartupProgressBox(operation, title, title, nullptr, percent, with_box ? &box : nullptr,
                                                nullptr);
  }

  std::vector<int> answers_;
};

TEST_F(DialogServicesTest, AMessageBoxHasTheButtonsOfItsTypeAndEscapeAnswersNo) {
  OpenBox(nullptr, efi::MSGBOX_TYPE_OK);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"", u"Text", u"Ok"));
  Press(efi::kCharEnter);
  OpenBox(u"Title", efi::MSGBOX_TYPE_YES_NO);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Text", u"Yes", u"No"));
  EXPECT_TRUE(LooksLike("question"));
  // F10 must do nothing while the question is up. Right then moves from Yes to No, and Enter
  // answers 1.
  Press({ScanCode::kF10, ScanCode::kRight, efi::kCharEnter});
  // With the alignment bit added, the box has two buttons instead of the single Ok.
  OpenBox(u"Title", efi::MSGBOX_TYPE_OK | efi::MSGBOX_ALIGN_LEFT);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Text", u"Ok", u"Cancel"));
  Press(ScanCode::kEscape);
  EXPECT_TRUE(NoDialogIsUp());
  // The first button answers 0 and the second 1: Enter on Ok gives 0, No gives 1, and Escape gives
  // 1 as if Cancel had been chosen.
  EXPECT_THAT(answers_, ElementsAre(0, 1, 1));
}

TEST_F(DialogServicesTest, ABoxOnTopOfAQuestionNeitherEndsNorAnswersIt) {
  OpenBox(u"Question", efi::MSGBOX_TYPE_YES_NO);
  // Moves the question's focus to No. The focus must still be there when the notice closes, so
  // that the plain Enter below answers 1.
  Press(ScanCode::kRight);
  OpenBox(u"Notice", efi::MSGBOX_TYPE_OK);
  Choose(strings::kOk);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Question", u"Text", u"Yes", u"No"));
  Press(efi::kCharEnter);
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_THAT(answers_, ElementsAre(0, 1));
}

TEST_F(DialogServicesTest, ASelectionReportsTheCallersIndexAndForgetsTheLastChoice) {
  // Entries 0 and 2 get no row, so the rows Monday, Sunday, Monday stand for the caller's indexes
  // 1, 3 and 4. A result counted in rows would be wrong for each of them.
  const std::vector<efi::SelectionEntry> entries{{.string_id = efi::kSelectionKeyOnlyId},
                                                 {.string_id = strings::kMonday},
                                                 {.string_id = strings::kFriday, .kind = efi::SelectionKind::kExit},
                                                 {.string_id = strings::kSunday, .kind = efi::SelectionKind::kDimmed},
                                                 {.string_id = strings::kMonday}};
  OpenSelection(entries, Status::kSuccess, 3);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"WARNING", u"", u"Monday", u"Sunday", u"Monday", u"Ok", u"Cancel"));
  // One step down reaches Sunday, the second row, which must be reported as index 3.
  Press({ScanCode::kDown, efi::kCharEnter});
  // Escape reports kUnsupported with index 1, that of the first row; the 3 chosen last time must
  // not come back.
  OpenSelection(entries, Status::kUnsupported, 1);
  Press(ScanCode::kEscape);
  OpenSelection(entries, Status::kSuccess, 1);
  Press({ScanCode::kEnd, efi::kCharEnter});
  // Ok without choosing a row first counts as no choice, just like Escape.
  OpenSelection(entries, Status::kUnsupported, 1);
  Choose(strings::kOk);
  EXPECT_TRUE(NoDialogIsUp());
  // Neither entry can be shown as a row, so an error appears in place of an empty list, and the
  // index is 0.
  OpenSelection({entries[0], entries[2]}, Status::kUnsupported, 0);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"ERROR", u"No Valid File Available in the Selected File System", u"Ok"));
}

TEST_F(DialogServicesTest, TheProgressBoxNeverBlocksAndStopsShortOfTheEnd) {
  CallInLoop([this] {
    EXPECT_EQ(Progress(Operation::kOpen, u"Work", 0), Status::kSuccess);
    // The pointer is suspended from opening to closing the box; closing must make it active again.
    EXPECT_EQ(pointer.use, efi::PointerUse::kSuspended);
    // A null title keeps the texts given at opening.
    EXPECT_EQ(Progress(Operation::kUpdate, nullptr, 42), Status::kSuccess);
  });
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Work", u"Work", u"Progress: 42%"));
  EXPECT_TRUE(LooksLike("progress"));
  CallInLoop([this] {
    // 100 is shown as 99%, and each further update at that point adds a dot, up to three, before
    // starting again with none. The movement shows that work goes on.
    for (const std::u16string dots : {u"", u".", u"..", u"...", u""}) {
      Ignore(Progress(Operation::kUpdate, nullptr, 100), "the test drives the code; what it checks comes after");
      EXPECT_EQ(ShownTexts().back(), u"Progress: 99%" + dots);
    }
    EXPECT_EQ(Progress(Operation::kUpdate, nullptr, 5, /*with_box=*/false), Status::kUnsupported);
    // An unknown operation succeeds and has no effect on the open box.
    EXPECT_EQ(Progress(Operation{9}, nullptr, 5), Status::kSuccess);
    EXPECT_EQ(Progress(Operation::kClose, nullptr, 0), Status::kSuccess);
    EXPECT_EQ(pointer.use, efi::PointerUse::kActive);
  });
  RunFor(Milliseconds(10));
  EXPECT_TRUE(NoDialogIsUp());
}

// Answers every message box with its title, and shows nothing.
class TitleCollector final : public boot::StartupPresenter {
 public:
  TitleCollector() { boot::PushStartupPresenter(boot::ConnectedStartup(), *this); }
  // A copy would not go through the constructor that pushes, yet its destructor would still pop.
  TitleCollector(const TitleCollector&) = delete;
  TitleCollector& operator=(const TitleCollector&) = delete;
  ~TitleCollector() { boot::PopStartupPresenter(boot::ConnectedStartup(), *this); }

  Status ShowMessageBox(const char16_t* title, const char16_t* /*text*/, uint8_t /*type*/, uint8_t* answer) override {
    titles.emplace_back(title);
    *answer = 0;
    return Status::kSuccess;
  }
  Status ShowSelectionPopup(efi::HiiHandle /*strings*/, uint16_t /*title_id*/, uint16_t /*help_id*/,
                            efi::SelectionEntry* /*entries*/, size_t /*count*/, uint16_t* /*selection*/) override {
    return Status::kUnsupported;
  }
  Status ShowProgressBox(efi::ProgressBoxOperation /*operation*/, const char16_t* /*title*/, const char16_t* /*text*/,
                         const char16_t* /*legend*/, size_t /*percent*/, void** /*box*/,
                         efi::KeyEntry* /*key*/) override {
    return Status::kUnsupported;
  }
  void RepaintAfterTextBox() override {}

  std::vector<std::u16string> titles;
};

TEST_F(DialogServicesTest, ANestedPresenterHasTheBoxesUntilItEndsAndThenTheOneBelowHasThemAgain) {
  // Tells who got the box. A collecting presenter answers at once and leaves no dialog, so the
  // result is false; otherwise the title is on the screen, and Enter closes the box so that the
  // next one starts from a clear page.
  const auto opens_dialog = [this](const char16_t* title) {
    OpenBox(title, efi::MSGBOX_TYPE_OK);
    const bool shown = !NoDialogIsUp() && std::ranges::contains(ShownTexts(), std::u16string{title});
    if (shown) Press(efi::kCharEnter);
    return shown;
  };
  auto collector = std::make_unique<TitleCollector>();
  EXPECT_FALSE(opens_dialog(u"Collected"));
  {
    const GraphicalStartupPresenter nested{boot::ConnectedStartup()};
    EXPECT_TRUE(opens_dialog(u"Nested"));
    // Ended out of order, the one below leaves the nested one on top.
    const std::vector<std::u16string> collected = collector->titles;
    collector.reset();
    EXPECT_TRUE(opens_dialog(u"Still nested"));
    EXPECT_THAT(collected, ElementsAre(u"Collected"));
  }
  EXPECT_TRUE(opens_dialog(u"Setup's own"));
  // The first 0 comes from the collector, the other three from Enter on Ok.
  EXPECT_THAT(answers_, ElementsAre(0, 0, 0, 0));
  Leave();
  EXPECT_EQ(boot::CurrentStartupPresenter(boot::ConnectedStartup()), nullptr);
}

TEST_F(DialogServicesTest, ATextModeBoxLeavesNothingOnTheScreen) {
  CallInLoop([this] {
    efi::Event timer = nullptr;
    // Zeroed right before the box, so that earlier drawing does not count. At least 1024 x 768 =
    // 786432 pixels must follow, a full repaint of the screen.
    firmware.display.pixels_written = 0;
    Ignore(StartupServices().StartupTimedInfoBox(u"Title", u"Text", 0, &timer),
           "the test drives the code; what it checks comes after");
  });
  EXPECT_GE(firmware.display.pixels_written, 1024u * 768);
}

TEST_F(DialogServicesTest, TheEditBoxKeepsToItsLengthAndOnlyOkChangesTheText) {
  // Room for the 4 characters allowed below and the terminating null.
  std::vector<char16_t> text{u'a', u'b', 0, 0, 0};
  CallInLoop(
      [&] { Interface().ShowEditBoxService(engine::kEngineStrings, strings::kYes, strings::kNo, text.data(), 4); });
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Yes", u"No", u"ab", u"Ok", u"Cancel"));
  // "ab" has room for two more characters, so "cd" is taken and "ef" is dropped.
  Type(u"cdef");
  Choose(strings::kOk);
  // Without a string package the box falls back to its own title and prompt, and the two string
  // ids go unused.
  CallInLoop([&] { Interface().ShowEditBoxService(nullptr, strings::kYes, strings::kNo, text.data(), 4); });
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Edit Box", u"Please input..............", u"abcd", u"Ok", u"Cancel"));
  EXPECT_TRUE(LooksLike("edit_box"));
  Type(u"\b\b");
  Choose(strings::kCancel);
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_EQ(ViewOf(text.data()), u"abcd");
}

TEST_F(DialogServicesTest, TheVariableInterfaceReachesTheCacheItself) {
  CallInLoop([] {
    const engine::VariableRecord& setup = engine::Variables()[0];
    void* data = nullptr;
    size_t size = 0;
    // The right name with a different GUID must not match; both together identify a variable.
    const Guid other{.data1 = 1};
    EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &other, &data, &size), Status::kNotFound);
    EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &setup.guid, &data, &size), Status::kSuccess);
    // The caller gets the cache's own memory, not a copy, so what it writes there changes setup's
    // values directly.
    EXPECT_EQ(data, engine::VariableCache().View(0).data());

    efi::SetupVariableTables tables{};
    EXPECT_EQ(Interface().GetSetupVariableTables(&tables), Status::kSuccess);
    EXPECT_EQ(tables.cache[0].data, data);
    const auto* list = static_cast<const uint32_t*>(tables.variable_list);
    EXPECT_EQ(list[0], engine::VariableCount());
    // list[1] is an offset in bytes from the start of the list, while `list` steps in 4-byte
    // words, hence the division: an offset of 8 would be 2 words. The record found there begins
    // with its GUID.
    EXPECT_EQ(*reinterpret_cast<const Guid*>(list + list[1] / sizeof *list), setup.guid);

    // The caller owns the returned pool memory; PoolPtr frees it.
    const PoolPtr<void> copy{Interface().ReadVariableByIndex(0, &size)};
    EXPECT_EQ(size, tables.cache[0].size);
    EXPECT_EQ(Interface().WriteVariableByIndex(0, copy.get(), size), Status::kSuccess);
  });
  Edit(board::questions::kReceiveBuffer, 32);
  CallInLoop([] {
    Interface().LoadSetupDefaultsService();
    EXPECT_EQ(Number(board::questions::kReceiveBuffer), 256u);
    EXPECT_EQ(Interface().LaunchOcProfilePage(&Interface()), Status::kLoadError);
  });
  EXPECT_THAT(ShownTexts(), Contains(u"Unable to launch O.C. Profile"));
  // Closes the error message, which lets LaunchOcProfilePage return and its status be checked.
  Press(efi::kCharEnter);
}

TEST_F(DialogServicesTest, TheVariableInterfaceIsHarmlessAfterSetupAndRefusesNull) {
  // The protocol stays installed after setup ends, so a driver can still call it. The cache is
  // gone by then: lookups find nothing, the tables carry a null cache, and the dialogs return at
  // once instead of waiting for a user.
  Leave();
  efi::SetupVariableTables tables{};
  void* data = nullptr;
  size_t size = 0;
  char16_t text[2] = {};
  Interface().LoadSetupDefaultsService();
  EXPECT_EQ(Interface().GetSetupVariableTables(&tables), Status::kSuccess);
  EXPECT_EQ(tables.cache, nullptr);
  EXPECT_EQ(Interface().FindSetupVariableCache(u"Setup", &engine::Variables()[0].guid, &data, &size),
            Status::kNotFound);
  EXPECT_EQ(Interface().ShowEditBoxService(nullptr, 0, 0, text, 1), 0u);
  EXPECT_EQ(Interface().LaunchOcProfilePage(text), Status::kNotReady);
  EXPECT_EQ(Interface().GetSetupVariableTables(nullptr), Status::kInvalidParameter);
  EXPECT_EQ(Interface().ReadVariableByIndex(0, nullptr), nullptr);
  EXPECT_EQ(Interface().ShowMessageBoxByStringId(nullptr, 1), 255);
}

}  // namespace
}  // namespace velk::frontend
