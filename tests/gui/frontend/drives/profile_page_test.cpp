// The profile page, opened as the board's drivers open it, with a provider of its own.
#include <deque>

#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/drives/folder_page_rows.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "resources/picture_ids.h"
#include "simulator/file_system.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::frontend {
namespace {

using efi::ProfileOperation;
using testing::IsEmpty;

// The tests open the profile page through the variable interface with a callback that supplies and
// receives profile data, then browse, load and save on simulated drives. Each test acts through
// keys and checks the shown texts and the files left on the drive. The callback reads its next
// result from the fixture and records what it was given, so a test can change the outcome between
// two saves. Opening returns to the test while the page is up; the launch status is filled in when
// the page closes.
constexpr std::string_view kMagic = "PROFILE ";

// What the provider saves next, and what it was last given to load.
struct Provider {
  Status save_status = Status::kSuccess;
  std::string saved = "PROFILE one";
  std::string loaded;
};
// Provide is a plain function without a context argument, so it reaches the running test's data
// through this pointer. The fixture sets it in SetUp and clears it in TearDown.
Provider* provider = nullptr;

// A save hands out a pool copy of `saved`, which the receiver then owns. A load records the bytes
// first and judges them afterwards: a wrong beginning means damaged, and otherwise the ending
// picks the status. "PROFILE other board" has the right beginning and so yields
// kProfileForOtherPlatform, while "PROFILE a" succeeds.
Status EFIAPI Provide(ProfileOperation operation, size_t* size, void** data) {
  if (operation == ProfileOperation::kSave) {
    if (Failed(provider->save_status)) return provider->save_status;
    PoolPtr<std::byte> copy = *AllocatePool(provider->saved.size());
    std::memcpy(copy.get(), provider->saved.data(), provider->saved.size());
    *size = provider->saved.size();
    *data = copy.release();
    return Status::kSuccess;
  }
  provider->loaded.assign(static_cast<const char*>(*data), *size);
  if (!provider->loaded.starts_with(kMagic)) return efi::kProfileDamaged;
  if (provider->loaded.ends_with("other board")) return efi::kProfileForOtherPlatform;
  if (provider->loaded.ends_with("other processor")) return efi::kProfileForOtherProcessor;
  return provider->loaded.ends_with("broken") ? Status::kDeviceError : Status::kSuccess;
}

// The USB node in the path sets this drive apart from the plain one that the fixture adds first.
// The default is 1 << 14 = 16384 blocks.
sim::DriveOptions Stick(uint64_t blocks = 1 << 14) {
  DevicePath path;
  for (const auto kind : {efi::NodeKind::kPci, efi::NodeKind::kUsb, efi::NodeKind::kHardDrive})
    path = path.Append(kind, BytesOf(uint32_t{0}));
  return {.path = path, .block_count = blocks};
}

// A view of the caller's characters, without a terminating null; the text must outlive its use.
Bytes Ascii(std::string_view text) { return std::as_bytes(std::span{text}); }

class ProfilePageTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    provider = &provider_;
    // The plain drive comes first and becomes fs0, so the stick is fs1 in every path the tests
    // expect.
    drives_.emplace_back(sim::DriveOptions{});
    sim::Drive& stick = drives_.emplace_back(Stick());
    stick.PutFile(u"a.cmo", Ascii("PROFILE a"));
    stick.PutFile(u"b.CMO", Ascii("damaged"));
    stick.PutFile(u"c.txt", Ascii("text"));
    stick.PutFile(u"sub\\inner.CMO", Ascii("PROFILE other board"));
  }
  void TearDown() override { provider = nullptr; }

  sim::Drive& stick() { return drives_[1]; }

  void Open() {
    CallInLoop([this] {
      auto& interface = *FindProtocol<efi::SetupVariableInterface>();
      // Returns when the page has closed, so `launched_` stays empty for as long as the page is
      // open.
      launched_ = interface.LaunchOcProfilePage(reinterpret_cast<void*>(&Provide));
    });
  }

  // The rows of the file list, by the names at their ends.
  static std::vector<std::u16string> FileRows() {
    std::vector<std::u16string> names;
    for (const std::u16string& text : ShownTexts()) {
      // A file row begins with a date, with slashes at positions 2 and 5; the length is checked
      // before those are read. The name is what follows the last space, so "19        inner.CMO"
      // gives "inner.CMO". Test files therefore need names without spaces.
      if (text.size() > 16 && text[2] == u'/' && text[5] == u'/') names.push_back(text.substr(text.rfind(u' ') + 1));
    }
    return names;
  }

  static bool ShowsPart(std::u16string_view part) {
    return std::ranges::any_of(ShownTexts(), [&](const std::u16string& text) { return text.contains(part); });
  }

  // Moves down the file list to the row of `name` and chooses it.
  void ChooseRow(std::u16string_view name) {
    const std::vector<std::u16string> rows = FileRows();
    const auto row = std::ranges::find(rows, name);
    // A missing row ends this helper but not the test that called it, which goes on with its next
    // line.
    ASSERT_NE(row, rows.end()) << Narrow(name);
    // Home makes the count independent of where the focus was: the third row is then two steps
    // down.
    Press(ScanCode::kHome);
    for (auto step = rows.begin(); step != row; ++step) Press(ScanCode::kDown);
    Press(efi::kCharEnter);
  }

  // F2 asks for the name and Enter confirms it. The message about the outcome is left up for the
  // caller to check and close. With Ctrl as the modifier, the settings are written as text instead
  // of a profile.
  void SaveAs(std::u16string_view name, uint32_t modifiers = 0) {
    Press(sim::Key{ScanCode::kF2, modifiers});
    Type(name);
    Press(efi::kCharEnter);
  }

  // A missing file and an empty one both give an empty string; where the difference matters, use
  // List().
  std::string Contents(std::u16string_view path) {
    const auto bytes = stick().FileContents(path);
    return bytes ? AsciiFromBytes(*bytes) : "";
  }

  Provider provider_;
  // A deque, because adding a drive does not move the ones already there, which keeps references
  // to them valid.
  std::deque<sim::Drive> drives_;
  std::optional<Status> launched_;
};

TEST_F(ProfilePageTest, StartsInTheFirstUsbDriveAndWalksItsFolders) {
  Open();
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
  EXPECT_THAT(ShownTexts(), Contains(u"fs1:\\"));
  // The extension matches in either case, c.txt is left out, and the root has no ".." row.
  EXPECT_THAT(FileRows(), ElementsAre(u"a.cmo", u"b.CMO", u"sub"));
  ChooseRow(u"sub");
  EXPECT_TRUE(Shows(u"File Path: fs1:\\sub\\"));
  EXPECT_THAT(FileRows(), ElementsAre(u"..", u"inner.CMO"));
  EXPECT_TRUE(ShowsPart(u"          <DIR>        .."));
  // The size column: "PROFILE other board" is 19 characters long.
  EXPECT_TRUE(ShowsPart(u"             19        inner.CMO"));
  ChooseRow(u"..");
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
}

TEST_F(ProfilePageTest, AFolderThatCannotBeReadIsShownEmptyUnderItsOwnPath) {
  Open();
  stick().faults().open_volume = Status::kDeviceError;
  ChooseRow(u"sub");
  EXPECT_TRUE(Shows(u"File Path: fs1:\\sub\\"));
  // Not even the ".." row is shown, since the whole listing failed.
  EXPECT_THAT(FileRows(), IsEmpty());
  stick().faults().open_volume = Status::kSuccess;
  // Confirming an empty name saves nothing but makes the page read the folder again, now that the
  // fault is gone.
  SaveAs(u"");
  EXPECT_THAT(FileRows(), ElementsAre(u"..", u"inner.CMO"));
}

TEST_F(ProfilePageTest, LoadsAProfileAndRefusesEachKindOfWrongOneWithItsOwnMessage) {
  Open();
  const struct {
    std::u16string_view row;
    std::u16string_view text;
  } cases[] = {
      {u"a.cmo", u"BIOS settings loaded successfully!"},
      {u"b.CMO", u"(File has been damaged)"},
  };
  for (const auto& test : cases) {
    ChooseRow(test.row);
    EXPECT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
    Press(efi::kCharEnter);
    EXPECT_TRUE(ShowsPart(test.text)) << Narrow(test.row);
    Press(efi::kCharEnter);
  }
  // The damaged file reached the provider, so it is the provider that judges the contents, not the
  // page.
  EXPECT_EQ(provider_.loaded, "damaged");
  // Both files are added while the page is open. Going into "sub" and back reads the root again,
  // which brings up their rows.
  stick().PutFile(u"x.CMO", Ascii("PROFILE other processor"));
  stick().PutFile(u"empty.CMO", {});
  ChooseRow(u"sub");
  ChooseRow(u"inner.CMO");
  Press(efi::kCharEnter);
  EXPECT_TRUE(ShowsPart(u"(File is not for this platform)"));
  Press(efi::kCharEnter);
  ChooseRow(u"..");
  ChooseRow(u"x.CMO");
  Press(efi::kCharEnter);
  EXPECT_TRUE(ShowsPart(u"(File is not for this CPU family)"));
  Press(efi::kCharEnter);
  // An empty file is reported as a failed read, not as a damaged profile.
  ChooseRow(u"empty.CMO");
  Press(efi::kCharEnter);
  EXPECT_TRUE(Shows(u"O.C. Profile failed to read the profile."));
}

TEST_F(ProfilePageTest, ReplacesAProfileOnlyWithOneThatWasWrittenWhole) {
  Open();
  SaveAs(u"test");
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs1:\\test.CMO"));
  Press(efi::kCharEnter);
  EXPECT_EQ(Contents(u"test.CMO"), "PROFILE one");
  EXPECT_THAT(FileRows(), Contains(u"test.CMO"));

  provider_.saved = "PROFILE two";
  SaveAs(u"test");
  Press(efi::kCharEnter);
  EXPECT_EQ(Contents(u"test.CMO"), "PROFILE two");

  provider_.save_status = Status::kDeviceError;
  SaveAs(u"test");
  EXPECT_TRUE(Shows(u"O.C. Profile failed to save the profile."));
  Press(efi::kCharEnter);
  // Assigning a new value also sets save_status back to success, so the next failure comes from
  // the drive. The 64 << 10 = 65536 bytes must not displace the older file.
  provider_ = {.saved = std::string(64 << 10, 'x')};
  stick().faults().write = Status::kVolumeFull;
  SaveAs(u"test");
  EXPECT_TRUE(Shows(u"O.C. Profile failed to save the profile."));
  Press(efi::kCharEnter);
  EXPECT_EQ(Contents(u"test.CMO"), "PROFILE two");
  // Checks that the failed write left no partial or temporary file behind.
  EXPECT_THAT(stick().List(), ElementsAre(u"a.cmo", u"b.CMO", u"c.txt", u"sub", u"test.CMO"));
}

// A drive that refuses a rename part-way: the older profile is set aside first, and the new one then takes its name.
TEST_F(ProfilePageTest, AReplaceThatCannotBeFinishedKeepsTheOlderFileUnderItsName) {
  stick().PutFile(u"test.CMO", Ascii("PROFILE old"));
  Open();
  // With 0, setting the older file aside is refused. With 1, that rename goes through and the new
  // file's is refused, so the older one has to be put back under its name.
  for (const size_t renames_left : {0, 1}) {
    stick().faults().rename = Status::kAccessDenied;
    stick().faults().renames_left = renames_left;
    SaveAs(u"test");
    EXPECT_TRUE(Shows(u"O.C. Profile failed to save the profile.")) << renames_left;
    Press(efi::kCharEnter);
    EXPECT_EQ(Contents(u"test.CMO"), "PROFILE old") << renames_left;
    EXPECT_THAT(stick().List(), ElementsAre(u"a.cmo", u"b.CMO", u"c.txt", u"sub", u"test.CMO")) << renames_left;
  }
  // Succeeds without clearing the faults, as a refusal is used up by the rename it stops.
  SaveAs(u"test");
  Press(efi::kCharEnter);
  EXPECT_EQ(Contents(u"test.CMO"), "PROFILE one");
  EXPECT_THAT(stick().List(), ElementsAre(u"a.cmo", u"b.CMO", u"c.txt", u"sub", u"test.CMO"));
}

TEST_F(ProfilePageTest, ANameThatWouldLeaveTheFolderIsRefused) {
  Open();
  for (const std::u16string_view name : {u"..\\a", u"\\a", u"a/b", u"fs0:a", u".."}) {
    SaveAs(name);
    EXPECT_TRUE(Shows(u"O.C. Profile failed to save the profile.")) << Narrow(name);
    Press(efi::kCharEnter);
  }
  // The name with "fs0:" must not reach the other drive either.
  EXPECT_THAT(drives_[0].List(), IsEmpty());
  EXPECT_THAT(stick().List(), ElementsAre(u"a.cmo", u"b.CMO", u"c.txt", u"sub"));
}

TEST_F(ProfilePageTest, CtrlF2WritesEverySettingWithItsValue) {
  constexpr efi::FormId kTuningForm = 10009;
  // The profile question has no option with this number, so the file has to show the bare number
  // instead of an option's text.
  constexpr uint64_t kNoOptionsValue = 9;
  const uint16_t page = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, kTuningForm)->page_index;
  const engine::ControlRecord* profile = engine::FindQuestionFromPage(page, board::questions::kMemoryProfile);
  ASSERT_EQ(engine::WriteControlNumber(*profile, kNoOptionsValue), Status::kSuccess);
  Open();
  SaveAs(u"test", efi::kLeftControl);
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs1:\\test_setting.txt"));
  Press(efi::kCharEnter);
  const std::vector<std::byte> file = *stick().FileContents(u"test_setting.txt");
  // Guards the two reads below. 0xFF 0xFE is the byte order mark of little-endian UTF-16; the text
  // starts after it.
  ASSERT_GE(file.size(), 2);
  EXPECT_EQ(file[0], std::byte{0xFF});
  EXPECT_EQ(file[1], std::byte{0xFE});
  const std::u16string text = TextFromBytes(std::span{file}.subspan(2));
  EXPECT_TRUE(text.starts_with(u"[2026/06/15 10:30:00]\r\n")) << Narrow(text.substr(0, 30));
  EXPECT_GT(std::ranges::count(text, u'\n'), 10);
  EXPECT_TRUE(text.contains(u"\r\nCPU Core Ratio [36]\r\nPerformance Boost [Disabled]\r\n"));
  // A value that matches no option, and the drive's security state, which the change log leaves out.
  for (const std::u16string_view line : {u"\r\nMemory Profile [9]\r\n", u"\r\nSecurity Supported [No]\r\n"})
    EXPECT_TRUE(text.contains(line)) << Narrow(line);
  // The string's terminator must not end up in the file.
  EXPECT_FALSE(text.ends_with(u'\0'));
}

TEST_F(ProfilePageTest, LeavesOnlyAfterYesAndShowsWhatWasThereBefore) {
  Open();
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Do you want to exit O.C. Profile?"));
  // Right moves from Yes to No. The page stays, and `launched_` is still empty because the call
  // has not returned.
  Press({ScanCode::kRight, efi::kCharEnter});
  EXPECT_TRUE(Shows(u"File Path: fs1:\\"));
  EXPECT_FALSE(launched_);
  // Escape together with Ctrl asks the same question, and the Enter below answers Yes.
  Press(sim::Key{ScanCode::kEscape, efi::kLeftControl});
  Press(efi::kCharEnter);
  EXPECT_EQ(launched_, Status::kSuccess);
  EXPECT_TRUE(NoDialogIsUp());
}

// The reference board opens the page from a row of its tuning form, with the overclocking store as its profile.
TEST_F(ProfilePageTest, TheBoardsRowSavesItsOverclockingSettingsAndLoadsThemBack) {
  constexpr efi::FormId kTuningForm = 10009;
  const uint16_t page = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, kTuningForm)->page_index;
  // Looks the question up on each use, so no record pointer is kept while the page is closed and
  // opened again.
  const auto ratio = [&] { return engine::FindQuestionFromPage(page, board::questions::kCpuRatio); };
  const auto open = [&] {
    OpenForm(kTuningForm);
    FocusRow(board::questions::kOcProfile);
    Press(efi::kCharEnter);
    ASSERT_TRUE(Shows(u"File Path: fs1:\\"));
  };
  open();
  SaveAs(u"board");
  Press(efi::kCharEnter);
  EXPECT_EQ(Contents(u"board.CMO").substr(0, 8), "VELKOCP1");
  Press({ScanCode::kEscape, efi::kCharEnter});
  // The profile was saved with the default ratio. Changing it to 50 first makes sure that the
  // default seen below comes from loading the file.
  EXPECT_EQ(engine::WriteControlNumber(*ratio(), 50), Status::kSuccess);
  open();
  ChooseRow(u"board.CMO");
  Press(efi::kCharEnter);
  EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!"));
  Press(efi::kCharEnter);
  EXPECT_EQ(*engine::ReadControlNumber(*ratio()), board::defaults::kCpuRatio);
  // Valid for the test's own provider, but it lacks the board's header, so the board's loader
  // calls it damaged.
  ChooseRow(u"a.cmo");
  Press(efi::kCharEnter);
  EXPECT_TRUE(ShowsPart(u"(File has been damaged)"));
}

// The board may take its mark off the header; the cards drawn in its place stay.
TEST_F(ProfilePageTest, ShowsTheHeadersMarkUnlessTheBoardTakesItOff) {
  using namespace folder_page;
  for (const uint8_t switched_off : {0, 1}) {
    SetItemControl(boot::BoardItem::kNoHeaderPicture, switched_off);
    Open();
    EXPECT_EQ(ShowsPicture(pictures::kLogoMark), switched_off == 0) << int{switched_off};
    for (const NodeId card : {kHeaderBand, kHeaderRule, kFirmwareCard, kHelpCard})
      EXPECT_NE(ShownPage()->FindItemById(card), nullptr) << card;
    // Leaves the page, so that the next pass opens it anew with the other switch setting.
    Press({ScanCode::kEscape, efi::kCharEnter});
    EXPECT_EQ(launched_, Status::kSuccess);
  }
}

TEST_F(ProfilePageTest, WithoutAUsbDriveThePageDoesNotOpen) {
  // Removes the stick and leaves the plain drive; stick() must not be used after this.
  drives_.pop_back();
  Open();
  EXPECT_TRUE(Shows(u"Unable to launch O.C. Profile"));
  // The launch returns its status once this message is closed.
  Press(efi::kCharEnter);
  EXPECT_EQ(launched_, Status::kLoadError);
}

}  // namespace
}  // namespace velk::frontend
