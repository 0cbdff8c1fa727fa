/*
 * Works easy mode with keys, the pointer and direct selections, and checks what the page shows
 * against setup's copy of the settings and the stored variables. Choices made here pass through
 * that copy, where advanced mode sees them and a save picks them up, so many tests cross between
 * the two modes. Tests that alter the board's variables or protocols power the machine on first,
 * make the change and then enter setup. Readings, animations and the clock follow virtual time,
 * which a test moves on itself.
 */
#include "gui/frontend/easy/easy_mode.h"

#include <cstring>

#include "base/text.h"
#include "boot/board_fields.h"
#include "boot/board_setup.h"
#include "boot/item_control.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/easy/easy_layout.h"
#include "gui/frontend/items/navigation.h"
#include "gui/widgets/pictures/spin_animation.h"
#include "platform/protocols.h"
#include "setup_test.h"
#include "uefi/board/memory_profile.h"
#include "uefi/board/readings.h"

namespace velk::test {
namespace {

using namespace frontend::easy;

constexpr VariableId kSetup{u"Setup", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};
constexpr VariableId kItemControl{u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
// These are byte offsets into two different variables: the start mode and the preset lie in
// `kSetup`, the boost in `boot::kOverclockingSettings`.
constexpr size_t kStartMode = boot::setup_fields::kSetupStartMode.offset;
constexpr size_t kPreset = boot::setup_fields::kTuningPreset.offset;
constexpr size_t kBoost = boot::overclocking_fields::kPerformanceBoost.offset;
// Its place in the board's table of languages.
constexpr size_t kJapanese = 5;

class EasyModeTest : public SetupTest {
 protected:
  // Searches the page shown at the moment of the call, so fetch the node again after a switch of
  // page or mode instead of keeping the reference.
  static frontend::SetupItemNode& Node(frontend::NodeId id) { return (*frontend::ShownPage())[id]; }
  // The bytes are UTF-16 text with its terminator, which the -1 drops: "Normal" takes 14 bytes, or
  // 7 units, and gives 6 characters. The node must hold at least the terminator.
  static std::u16string TextOf(frontend::NodeId id) {
    const auto& bytes = Node(id).shown.value.bytes;
    return {reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t) - 1};
  }
  void EnterEasyMode() {
    Enter();
    Press(kF7);
    ASSERT_TRUE(frontend::IsEasyModeShown());
  }
  // The options of the boot list, from top to bottom.
  static std::vector<std::u16string> BootList() {
    std::vector<std::u16string> names;
    for (const auto& row : Node(kBootList).children()) {
      const auto& bytes = row->shown.value.bytes;
      names.emplace_back(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t) - 1);
    }
    return names;
  }
  // Grabs `from` near its upper left corner and lets go 5 pixels above the lower edge of `to`,
  // which drops it below that row. The pauses let the page see the press, the move and the release
  // as separate steps.
  void Drag(const frontend::SetupItemNode& from, const frontend::SetupItemNode& to) {
    const graphics::IntRect start = from.view()->GetBounds();
    const graphics::IntRect end = to.view()->GetBounds();
    pointer.MoveTo(start.left + 20, start.top + 10);
    pointer.Press();
    Settle();
    pointer.MoveTo(end.left + 20, end.bottom - 5);
    Settle();
    pointer.Release();
    Settle();
  }
  // Month, day, year, hour, minute and second.
  static std::vector<frontend::SetupItemNode*> DateTimeFields() {
    // Collects the edit boxes in the order of the page's children. The tests index the result by
    // position, so a new edit box on that page would shift their numbers.
    std::vector<frontend::SetupItemNode*> fields;
    for (const auto& child : frontend::ShownPage()->children()) {
      if (child->widget_type() == gui::WIDGET_TYPE_EDIT_BOX) fields.push_back(child.get());
    }
    return fields;
  }
  static int16_t NumberIn(const frontend::SetupItemNode& field) {
    int16_t number = 0;
    // Fields differ in width. A one-byte value fills the low byte and leaves the zero above it,
    // and a wider one is cut to two bytes.
    std::memcpy(&number, field.shown.value.bytes.data(), std::min(field.shown.value.bytes.size(), sizeof number));
    return number;
  }
  // In place of the board's own, which must be installed already.
  template <typename Protocol>
  static void Replace(Protocol& replacement) {
    // Clears the protocol from every handle that has it, so a later search can find nothing but
    // the replacement.
    for (const efi::Handle handle : HandlesWith(Protocol::kGuid))
      ASSERT_EQ(UninstallInterface(Protocol::kGuid, *HandleInterface(handle, Protocol::kGuid), handle),
                Status::kSuccess);
    ASSERT_TRUE(InstallProtocol(replacement));
  }
  efi::Time Clock() {
    efi::Time time{};
    EXPECT_EQ(firmware.clock.GetTime(&time), Status::kSuccess);
    return time;
  }
};

TEST_F(EasyModeTest, TheBoardsSettingOpensSetupInEasyModeAndF7SwitchesBothWays) {
  PowerOn();
  // The variable is read after power-on and written back whole, so just the start mode differs
  // from the board's own settings.
  sim::ByteVector setup = firmware.variables.Get(kSetup);
  setup[kStartMode] = std::byte{1};
  firmware.variables.Set(kSetup, setup);
  Enter();
  EXPECT_TRUE(frontend::IsEasyModeShown());
  Press(kF7);
  EXPECT_TRUE(frontend::IsAdvancedModeShown());
  // F8 opens nothing outside easy mode.
  Press(kF8);
  EXPECT_TRUE(frontend::IsAdvancedModeShown());
  Press(kF7);
  EXPECT_TRUE(frontend::IsEasyModeShown());
  Click(Node(kAdvancedButton));
  EXPECT_TRUE(frontend::IsAdvancedModeShown());
}

// The simulated board's readings follow the virtual clock, so the page looks the same at every run.
TEST_F(EasyModeTest, ThePageLooksAsItDidInEnglishAndInJapanese) {
  startup.AddProgram(1, "Windows Boot Manager", Status::kSuccess);
  startup.AddProgram(2, "UEFI Shell", Status::kSuccess);
  EnterEasyMode();
  // A fixed stretch of virtual time brings the readings and animations to the same point at each
  // run, which a comparison of pictures needs.
  RunFor(Seconds(6));
  EXPECT_TRUE(MatchesScreenshot(Screen(), "easy_mode"));
  CallInLoop([] { frontend::SelectLanguage(kJapanese); });
  RunFor(Seconds(6));
  EXPECT_TRUE(MatchesScreenshot(Screen(), "easy_mode_ja"));
}

TEST_F(EasyModeTest, TheReadingsMoveAndAFanAtRestShowsItsStillPicture) {
  EnterEasyMode();
  EXPECT_TRUE(TextOf(kBoardLine).starts_with(u"ORLA"));
  const auto readings = [] {
    return std::vector{TextOf(FanValueId(0)), TextOf(kCoreVoltageValue), TextOf(kCpuTemperatureValue)};
  };
  const auto before = readings();
  RunFor(Seconds(12));
  // One changed reading is enough, as the three texts are compared together.
  EXPECT_NE(readings(), before);
  EXPECT_TRUE(TextOf(FanValueId(0)).ends_with(u"RPM"));
  Press(kF8);
  EXPECT_TRUE(Shows(strings::kBootMenu));
}

TEST_F(EasyModeTest, TheTitlesTwoPicturesTurnInStep) {
  EnterEasyMode();
  const auto frames = [] {
    const auto frame = [](frontend::NodeId id, uint16_t first) {
      // The two animations have separate ranges of picture numbers. Subtracting the first of each
      // range leaves the frame number, which can be compared between them.
      return Node(id).view()->GetControllerAs<gui::CSpinAnimation>()->GetShownImageId() - first;
    };
    return std::pair{frame(kTitleOrbit, pictures::kTitleOrbitFrames), frame(kTitleCore, pictures::kTitleCoreFrames)};
  };
  const auto at_first = frames();
  RunFor(Milliseconds(300));
  const auto later = frames();
  // Rules out two pictures that agree merely because both stand still.
  EXPECT_NE(later, at_first);
  EXPECT_EQ(later.first, later.second);
}

// The simulated processor is one of those that cannot take the first preset, "Power Saving".
TEST_F(EasyModeTest, TheArrowsChooseAPresetThatAdvancedModeAndTheSaveTake) {
  EnterEasyMode();
  EXPECT_EQ(TextOf(kTuningName), u"Normal");
  // With "Power Saving" left out, two presets remain, and the arrows go round in both directions:
  // next from "Velk Optimal" gives "Normal", and previous from "Normal" gives "Velk Optimal".
  Click(Node(kTuningNext));
  EXPECT_EQ(TextOf(kTuningName), u"Velk Optimal");
  Click(Node(kTuningNext));
  EXPECT_EQ(TextOf(kTuningName), u"Normal");
  Click(Node(kTuningPrevious));
  EXPECT_EQ(TextOf(kTuningName), u"Velk Optimal");
  EXPECT_EQ(*engine::ReadCached<uint8_t>(engine::kSetupVariable, kPreset), 1) << "only leaving easy mode applies it";
  // Leaving the page writes the chosen preset, 2, into setup's copy, where 1 stood until now.
  Press(kF7);
  EXPECT_EQ(*engine::ReadCached<uint8_t>(engine::kSetupVariable, kPreset), 2);
  Press(kF7);
  EXPECT_EQ(TextOf(kTuningName), u"Velk Optimal");
  // A click on the name moves to the next preset, like the arrow.
  Click(Node(kTuningName));
  EXPECT_EQ(TextOf(kTuningName), u"Normal");
  // Saves straight from easy mode, so the choice of "Normal" has to be applied by the save itself,
  // as 1.
  SaveAndReset();
  EXPECT_EQ(firmware.variables.Get(kSetup)[kPreset], std::byte{1});
}

TEST_F(EasyModeTest, AnEditInAdvancedModeCustomisesThePresetAndTheSaveKeepsIt) {
  EnterEasyMode();
  Click(Node(kTuningNext));
  Press(kF7);
  OpenForm(engine::kTuningForm);
  // The chosen preset had switched the boost on, so this turns it off and the settings no longer
  // match any preset. The save must then keep the edited 0 and store 3, for "Customized", rather
  // than apply the preset again.
  Activate(questions::kPerformanceBoost);
  Press(kF7);
  EXPECT_EQ(TextOf(kTuningName), u"Customized");
  SaveAndReset();
  EXPECT_EQ(firmware.variables.Get(boot::kOverclockingSettings)[kBoost], std::byte{0});
  EXPECT_EQ(firmware.variables.Get(kSetup)[kPreset], std::byte{3});
}

TEST_F(EasyModeTest, F10ListsTheSettingsOfTheChosenPreset) {
  EnterEasyMode();
  Click(Node(kTuningNext));
  // The page has not been left, so F10 has to apply the chosen preset before it looks for changes.
  Press(kF10);
  std::vector<std::u16string> changes;
  frontend::ShownPage()->ForEachItem([&](frontend::SetupItemNode& node) {
    // Items of other kinds hold another alternative in `record` and are passed over; the lines of
    // each option list are gathered.
    if (const auto* list = std::get_if<gui::OptionList>(&node.shown.record)) changes.append_range(list->options);
  });
  EXPECT_THAT(changes, testing::Contains(u"Performance Boost [Disabled]->[Enabled]"));
}

// The list changes the settings in setup's copy, so F10 lists them as any other edit and saves them.
TEST_F(EasyModeTest, AChosenMemoryProfileNamesItselfAndSetsTheSettingsThatF10ListsAndSaves) {
  EnterEasyMode();
  EXPECT_EQ(TextOf(kProfileName), u"Disabled");
  // Gives a function that looks the list up when it is called, inside setup's loop, and not when
  // it is made. Index 0 is the DDR4-3200 profile and index 1 is "Disabled".
  const auto choose = [](int index) {
    return [index] { Node(kProfileList).data().OnSelect(gui::WidgetEvent{engine::ACTION_SELECT, index}); };
  };
  CallInLoop(choose(0));
  EXPECT_TRUE(TextOf(kProfileName).starts_with(u"DDR4-3200"));
  // Naming the profile refreshes the page, and the list must remain the current item after that.
  EXPECT_EQ(frontend::CurrentItem(), &Node(kProfileList));
  CallInLoop(choose(1));
  EXPECT_EQ(TextOf(kProfileName), u"Disabled");
  CallInLoop(choose(0));
  Press(kF10);
  std::vector<std::u16string> changes;
  frontend::ShownPage()->ForEachItem([&](frontend::SetupItemNode& node) {
    if (const auto* list = std::get_if<gui::OptionList>(&node.shown.record)) changes.append_range(list->options);
  });
  // The bracket after each name makes the match end with the full name, so a longer one that
  // starts alike does not count.
  for (const std::u16string_view setting : {u"Memory Profile [", u"Memory Frequency [", u"Memory Voltage ["}) {
    EXPECT_TRUE(std::ranges::any_of(changes, [&](const std::u16string& change) { return change.starts_with(setting); }))
        << velk::Narrow(setting);
  }
  Choose(strings::kOk);
  const sim::ByteVector stored = firmware.variables.Get(boot::kOverclockingSettings);
  const auto word = [&](const board::Place& place) {
    uint16_t value = 0;
    // Copies as many bytes as the setting occupies into a zeroed word, so one-byte and two-byte
    // settings both read correctly. A width above 2 would not fit.
    std::memcpy(&value, stored.data() + place.offset, place.width);
    return value;
  };
  EXPECT_EQ(word(board::places::kMemoryProfile), board::options::kMemoryProfileProfile3200);
  EXPECT_EQ(word(board::places::kMemoryFrequency), 3200);
  EXPECT_EQ(word(board::places::kMemoryVoltage), 1350);
}

TEST_F(EasyModeTest, AReadingOutsideItsNormalRangeIsShownInTheWarningColour) {
  PowerOn();
  // Starts from a copy of the board's own ranges and lowers one limit. The simulated core voltage
  // lies above 1000, while the board temperature keeps its range and so its usual colour.
  efi::NormalRangesProtocol ranges = *FindProtocol<efi::NormalRangesProtocol>();
  ranges.core_millivolts = {.lowest = 0, .highest = 1000};
  Replace(ranges);
  EnterEasyMode();
  EXPECT_TRUE(TextOf(kCoreVoltageValue).starts_with(efi::kWarningEscape));
  EXPECT_FALSE(TextOf(kBoardTemperatureValue).contains(efi::kWarningEscape));
}

// Offered "Disabled" alone, the user chooses its index, which the protocol is told.
struct UnknownProfiles {
  // Protocol functions are plain pointers without an object, so the calls are recorded in a
  // static. It lasts beyond the test, and another test using it would have to clear it first.
  static inline std::vector<uint8_t> selected;

  // 7 is cast into the enumeration as a kind of support that the page has no entry for.
  static efi::MemoryProfiles EFIAPI GetSupportType() { return static_cast<efi::MemoryProfiles>(7); }
  static efi::Status EFIAPI Select(uint8_t index) {
    selected.push_back(index);
    return efi::Status::kSuccess;
  }
  static uint8_t EFIAPI GetSelection() { return 1; }
  static const char16_t* EFIAPI GetName() { return u"Profile"; }
};

TEST_F(EasyModeTest, AnUnknownKindOfMemoryProfileSupportOffersDisabledAlone) {
  PowerOn();
  efi::MemoryProfileProtocol profiles{UnknownProfiles::GetSupportType, UnknownProfiles::Select,
                                      UnknownProfiles::GetSelection, UnknownProfiles::GetName};
  Replace(profiles);
  EnterEasyMode();
  EXPECT_EQ(TextOf(kProfileName), u"Disabled");
  CallInLoop([] { Node(kProfileList).data().OnSelect(gui::WidgetEvent{engine::ACTION_SELECT, 0}); });
  // Index 1 lies past the end of a list with one entry. It must not reach Select, which is why 0
  // alone is recorded.
  CallInLoop([] { Node(kProfileList).data().OnSelect(gui::WidgetEvent{engine::ACTION_SELECT, 1}); });
  EXPECT_THAT(UnknownProfiles::selected, ElementsAre(0));
  EXPECT_EQ(TextOf(kProfileName), u"Disabled");
}

// The key is the board's to switch off; the button stays.
TEST_F(EasyModeTest, WithTheBoardsBootMenuKeyOffF8DoesNothingButTheButtonOpensTheMenu) {
  PowerOn();
  sim::ByteVector items = firmware.variables.Get(kItemControl);
  // The variable holds one byte for each board item, at the item's number, and zero switches the
  // item off. This has to be stored before setup is entered.
  items.at(std::to_underlying(boot::BoardItem::kBootMenuKey)) = std::byte{0};
  firmware.variables.Set(kItemControl, items);
  EnterEasyMode();
  Press(kF8);
  EXPECT_FALSE(Shows(strings::kBootMenu));
  Click(Node(kBootMenuButton));
  EXPECT_TRUE(Shows(strings::kBootMenu));
}

class EasyBootPriorityTest : public EasyModeTest {
 protected:
  // The options are added before setup is entered, so they are in the list from the start.
  EasyBootPriorityTest() {
    startup.AddProgram(1, "One", Status::kSuccess);
    startup.AddProgram(2, "Two", Status::kSuccess);
    startup.AddProgram(3, "Three", Status::kSuccess);
    EnterEasyMode();
  }
};

TEST_F(EasyBootPriorityTest, ADragGoesIntoTheOrderOnceAndLeavesLaterEditsAlone) {
  EXPECT_THAT(BootList(), ElementsAre(u"One", u"Two", u"Three"));
  Drag(*Node(kBootList).children()[0], *Node(kBootList).children()[1]);
  EXPECT_THAT(BootList(), ElementsAre(u"Two", u"One", u"Three"));
  // The drop changes setup's copy of the order straight away, which is how the boot page in
  // advanced mode comes to see it.
  EXPECT_THAT(boot::OrderFromBytes(engine::CopyCachedVariable(engine::kBootOrderVariable)), ElementsAre(2, 1, 3));
  // An edit in advanced mode after the drag is what the save stores.
  Press(kF7);
  OpenForm(engine::kBootForm);
  ChooseNextOption(questions::kBootOption);
  const auto edited = boot::OrderFromBytes(engine::CopyCachedVariable(engine::kBootOrderVariable));
  // Makes sure that the second edit really altered the order. Otherwise the last check would pass
  // even if the save put the dragged order back.
  EXPECT_NE(edited, (boot::Order{2, 1, 3}));
  SaveAndReset();
  EXPECT_EQ(startup.StoredOrder(), edited);
}

TEST_F(EasyModeTest, EachBootOptionShowsThePictureOfItsKindOfDevice) {
  startup.AddProgram(1, "Drive", Status::kSuccess);
  startup.AddOption(2, LoadOptionBytes(u"Disc", LegacyPath(efi::BbsDeviceType::kCdRom)));
  startup.AddOption(3, LoadOptionBytes(u"Stick", LegacyPath(efi::BbsDeviceType::kUsb)));
  startup.AddOption(4, LoadOptionBytes(u"Floppy", LegacyPath(efi::BbsDeviceType::kFloppy)));
  EnterEasyMode();
  std::vector<frontend::NodeId> ids;
  for (const auto& row : Node(kBootList).children()) ids.push_back(row->id());
  // The USB stick and the floppy share the picture for removable devices.
  EXPECT_THAT(ids, ElementsAre(kBootDrive, kBootDisc, kBootRemovable, kBootRemovable));
}

TEST_F(EasyBootPriorityTest, PlusAndMinusMoveTheFocusedOptionAndSwitchAllKeepsTheList) {
  // Focuses "Three". Plus moves it up one place and minus takes it back down, which works because
  // the focus travels with the option.
  CallInLoop([] { gui::GetFocusManager().SetFocus(Node(kBootList).children()[2]->view()); });
  Type(u"+");
  EXPECT_THAT(BootList(), ElementsAre(u"One", u"Three", u"Two"));
  Type(u"-");
  EXPECT_THAT(BootList(), ElementsAre(u"One", u"Two", u"Three"));
  Type(u"+");
  // The first click hides the tuning panel and the second brings it back. The order changed just
  // before must outlast both, and the save stores it.
  Click(Node(kSwitchAll));
  EXPECT_EQ(Node(kTuningName).shown.state, WidgetState::kHidden);
  Click(Node(kSwitchAll));
  EXPECT_EQ(Node(kTuningName).shown.state, WidgetState::kNormal);
  EXPECT_THAT(BootList(), ElementsAre(u"One", u"Three", u"Two"));
  SaveAndReset();
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(1, 3, 2));
}

TEST_F(EasyModeTest, TheClockOpensThePageWhoseFieldsMendTheDateBeforeItIsSet) {
  EnterEasyMode();
  Click(Node(kClock));
  EXPECT_TRUE(Shows(strings::kDateTimeTitle));
  enum { kMonth, kDay, kYear };
  const auto fields = DateTimeFields();
  ASSERT_EQ(fields.size(), 6U);
  // The year goes in first: 2028 is a leap year, so 29 February is accepted when it is typed.
  Click(*fields[kYear]);
  Type(u"2028");
  Click(*fields[kMonth]);
  Type(u"2");
  Press(efi::kCharTab);
  Type(u"29");
  Press(efi::kCharTab);
  EXPECT_EQ(NumberIn(*fields[kDay]), 29);
  // The year that follows has no 29 February.
  Type(u"2027");
  Press(efi::kCharTab);
  EXPECT_EQ(NumberIn(*fields[kDay]), 28);
  // The clock keeps running while the page is open, and its updates must not replace the typed
  // date.
  RunFor(Seconds(3));
  EXPECT_EQ(NumberIn(*fields[kYear]), 2027) << "the clock has run on over what was typed";
  Choose(strings::kSave);
  EXPECT_TRUE(frontend::IsEasyModeShown());
  const efi::Time set = Clock();
  EXPECT_EQ(set.year, 2027);
  EXPECT_EQ(set.month, 2);
  EXPECT_EQ(set.day, 28);
}

// 31 April cannot be typed, but a month with fewer days brings the day down to its last.
TEST_F(EasyModeTest, AShorterMonthBringsTheDayDownBeforeTheDateIsSet) {
  EnterEasyMode();
  Click(Node(kClock));
  enum { kMonth, kDay };
  const auto fields = DateTimeFields();
  ASSERT_EQ(fields.size(), 6U);
  Click(*fields[kMonth]);
  Type(u"3");
  Press(efi::kCharTab);
  Type(u"31");
  // The day is already 31 when the month changes to April, so finishing the month has to correct a
  // field that does not have the focus, giving 30.
  Click(*fields[kMonth]);
  Type(u"4");
  Press(efi::kCharTab);
  EXPECT_EQ(NumberIn(*fields[kDay]), 30);
  Choose(strings::kSave);
  const efi::Time set = Clock();
  EXPECT_EQ(std::tuple(set.month, set.day), std::tuple(4, 30));
}

TEST_F(EasyModeTest, AFailedReadStillOpensADateAndCancelLeavesTheClock) {
  Enter();
  // The clock fails just while the page opens, which then starts from 1 January 1998. It works
  // again before the save, so that date can be set and read back.
  firmware.clock.broken = true;
  CallInLoop([] { frontend::ConnectedFeaturePages().OpenDateTimePage(); });
  firmware.clock.broken = false;
  Choose(strings::kSave);
  const efi::Time set = Clock();
  EXPECT_EQ(std::tuple(set.year, set.month, set.day), std::tuple(1998, 1, 1));
  CallInLoop([] { frontend::ConnectedFeaturePages().OpenDateTimePage(); });
  // The 5 goes into the month, the first field, which has the focus when the page opens. After
  // Cancel the clock must still give 1.
  Type(u"5");
  Choose(strings::kCancel);
  EXPECT_EQ(Clock().month, 1);
  EXPECT_TRUE(frontend::IsAdvancedModeShown());
}

}  // namespace
}  // namespace velk::test
