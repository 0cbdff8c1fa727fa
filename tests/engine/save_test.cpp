/*
 * Runs the engine's save, discard and defaults calls against simulated firmware and compares two
 * places: the cache, which edits change, and the firmware's variables, which a save writes. Most
 * tests first open the sample settings, edit through the cache and then look at both sides. The
 * session's reset and saved flags steer what a discard gives back, so their order of setting
 * matters in several tests. Failures are armed in the simulator, one call at a time, to reach the
 * error paths.
 */
#include "engine/settings/save.h"

#include "base/text.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/pages/control_values.h"
#include "engine/pages/package_updates.h"
#include "engine/settings/load_defaults.h"
#include "engine/settings/user_defaults.h"
#include "engine/setup_session.h"
#include "engine/variables/defaults.h"
#include "engine/variables/user_defaults_image.h"
#include "engine_fixture.h"
#include "platform/events.h"
#include "simulator/memory.h"
#include "uefi/board/event_groups.h"

namespace velk::engine {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr VariableId kDirect{u"Direct", kFormSetGuid};
constexpr VariableId kTimeout{u"Timeout"};

class SaveTest : public EngineTest {
 protected:
  // Reads the firmware's copy, not the cache, so an unsaved edit does not show here. The speed is
  // the 16-bit number at byte 2 of the store.
  uint64_t StoredSpeed() { return *ReadAt<uint16_t>(firmware.variables.Get(ScriptedDriver::kStore), 2); }

  // The counter's address is the event's context, so the counter must outlive the event. The
  // lambda captures nothing, because it has to convert to a plain firmware callback.
  static Event Count(const Guid& group, int& count) {
    return *Event::WatchProtocol(
        group, [](efi::Event, void* context) EFIAPI { ++*static_cast<int*>(context); }, &count);
  }
};

TEST_F(SaveTest, AnEditReachesStorageOnlyAtTheSaveAndADiscardReturnsToTheLastSave) {
  OpenSampleSettings();
  int before = 0, after = 0;
  const Event watches[] = {Count(efi::kBeforeSaveGroup, before), Count(efi::kAfterSaveGroup, after)};
  ASSERT_EQ(Edit(kSpeed, 300), Status::kSuccess);
  EXPECT_EQ(StoredSpeed(), 0u);

  ASSERT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  EXPECT_EQ(StoredSpeed(), 300u);
  EXPECT_EQ(firmware.variables.Get(kDirect), BytesFrom({0, 5})) << "what was not stored starts from its defaults";
  EXPECT_EQ(std::pair(before, after), std::pair(1, 1));
  EXPECT_THAT(boxes, IsEmpty());

  ASSERT_EQ(Edit(kSpeed, 600), Status::kSuccess);
  // The discard goes back to the saved 300, not to the 0 from before the first edit.
  ASSERT_EQ(LoadPreviousValues(false), Status::kSuccess);
  EXPECT_EQ(ValueOf(kSpeed), 300u);
}

TEST_F(SaveTest, WhicheverWriteFailsTheOthersAreMadeAndTheUserIsTold) {
  firmware.variables.Set(kTimeout, BytesFrom({1, 0}));
  OpenSampleSettings();
  // Drops the writes made so far, so that the list taken below holds those of one save and can
  // serve as the pattern for the rounds that follow.
  firmware.variables.writes.clear();
  ASSERT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  const auto all_writes = firmware.variables.writes;
  ASSERT_GE(all_writes.size(), 4u);

  for (size_t failing = 0; failing < all_writes.size(); ++failing) {
    firmware.variables.writes.clear();
    boxes.clear();
    // Counts from zero: round 0 fails the first write, round 1 the second. The failed attempt is
    // recorded too, so the list must equal the full one in every round; a save that stopped at the
    // first error would give a shorter list.
    firmware.variables.write_failure.FailCall(failing);
    EXPECT_FALSE(SaveChanges(nullptr));
    EXPECT_EQ(firmware.variables.writes, all_writes);
    EXPECT_THAT(boxes, ElementsAre(u"ERROR: Some settings could not be saved."));
  }
}

TEST_F(SaveTest, AConditionOfTheFormsOrANoStopsTheSaveBeforeAnythingIsWritten) {
  OpenSampleSettings();
  firmware.variables.writes.clear();
  // This refused save shows no message: the box list below holds just the one from the edit to 13.
  EXPECT_FALSE(SaveChangesAndExit());
  ASSERT_EQ(Edit(kSpeed, 13), Status::kSuccess);
  EXPECT_EQ(SaveBootAndDriverOptions(), Status::kAborted);
  EXPECT_THAT(boxes, ElementsAre(u"Submit error: Unlucky"));
  EXPECT_THAT(firmware.variables.writes, IsEmpty());
}

TEST_F(SaveTest, TheVariablesOfRemovedFormsAreLeftAlone) {
  OpenSampleSettings();
  ASSERT_EQ(Edit(kSpeed, 300), Status::kSuccess);
  ASSERT_EQ(firmware.hii.RemovePackageList(forms), Status::kSuccess);
  // The removal has to be applied before the save. After it the save succeeds, yet the edit to 300
  // is not stored and the other variable of the forms is not created.
  ApplyPackageUpdates();
  EXPECT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  EXPECT_EQ(StoredSpeed(), 0u);
  EXPECT_FALSE(firmware.variables.Find(kDirect));
}

TEST_F(SaveTest, APendingResetIsStoredAndSurvivesADiscardOnlyAfterASave) {
  OpenSampleSettings();
  SetResetNeeded(true);
  ASSERT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  EXPECT_EQ(firmware.variables.Get(Variables()[*FindSpecialVariable()].id()), BytesFrom({1, 0}));
  // The saved round must come first. The unsaved one clears the pending reset, and nothing in the
  // loop sets it again.
  for (const bool saved : {true, false}) {
    SetChangesSaved(saved);
    ASSERT_EQ(LoadPreviousValues(false), Status::kSuccess);
    EXPECT_EQ(ResetNeeded(), saved);
  }
}

TEST_F(SaveTest, NoFlagOfOneRunReachesAnother) {
  OpenSampleSettings();
  {
    // A nested session has flags of its own and gives the outer ones back when it ends, so the
    // block's end is part of the test.
    const SetupSession inner;
    SetResetNeeded(true);
    SetChangesSaved(true);
  }
  EXPECT_FALSE(ResetNeeded() || ChangesSaved()) << "the run outside sees nothing of the one inside";
  SetResetNeeded(true);
  {
    const SetupSession next;
    EXPECT_FALSE(ResetNeeded()) << "the next run starts without the reset of the last";
  }
  EXPECT_TRUE(ResetNeeded());
}

TEST_F(SaveTest, ADiscardThatRunsOutOfMemoryAnywhereKeepsTheCacheAndSaysSo) {
  OpenSampleSettings();
  size_t failures = 0;
  // Fails the first allocation of the discard, then the second, and so on. If a discard makes
  // three, calls 0 to 2 fail, and the failure armed for call 3 is still pending afterwards, which
  // ends the loop.
  for (size_t call = 0; !sim::Memory::failure().pending(); ++call) {
    // The edit comes before the failure is armed, so that the failure falls into the discard.
    ASSERT_EQ(Edit(kSpeed, 600), Status::kSuccess);
    sim::Memory::failure().FailCall(call);
    const Status status = LoadPreviousValues(false);
    ASSERT_TRUE(VariableCache().exists()) << "after failing allocation " << call;
    if (Failed(status)) {
      ++failures;
      EXPECT_EQ(ValueOf(kSpeed), 600u) << "the edit stays where the discard failed";
    }
  }
  // The last failure is still armed and would otherwise hit some later allocation.
  sim::Memory::failure().Cancel();
  // Without one reported failure the checks inside the loop would have proved nothing.
  EXPECT_GT(failures, 0u);
}

TEST_F(SaveTest, ADiscardTakesTheLanguageBackUnlessItWasSaved) {
  PlatformLanguageTable() = {{"en-US"}, {"fr-FR"}};
  OpenSampleSettings();
  // The unsaved round comes first, while the stored language is still en-US. Writing the language
  // stores it at once, so the discard has to put back both the cached index and PlatformLang.
  for (const bool saved : {false, true}) {
    ASSERT_EQ(WriteCached(kLanguageVariable, 0, uint16_t{1}), Status::kSuccess);
    if (saved) ASSERT_TRUE(SaveChanges(nullptr));
    ASSERT_EQ(LoadPreviousValues(false), Status::kSuccess);
    EXPECT_EQ(SetupLanguage(), saved ? "fr-FR" : "en-US");
    EXPECT_EQ(AsciiFromBytes(firmware.variables.Get({u"PlatformLang"})), SetupLanguage());
  }
}

TEST_F(SaveTest, DefaultsGoIntoTheCacheUnlessTheDriverSetsItsOwn) {
  OpenSampleSettings();
  LoadDefaultValues(StdDefaultsCache(), nullptr);
  EXPECT_EQ(std::tuple(ValueOf(kPort), ValueOf(kSpeed), ValueOf(kMode)), std::tuple(1u, 9600u, 7u));
  EXPECT_EQ(StoredSpeed(), 0u);
  EXPECT_TRUE(ResetNeeded());

  driver.on_callback = [](const DriverCall& call) {
    // The driver supplies a value for one question and declines the others, which then take the
    // default from the forms.
    return call.question == kMode ? WriteAt(call.value, 0, uint8_t{42}) : Status::kUnsupported;
  };
  LoadDefaultValues(MfgDefaultsCache(), nullptr);
  EXPECT_EQ(std::tuple(ValueOf(kPort), ValueOf(kMode)), std::tuple(0u, 42u));
}

TEST_F(SaveTest, AResetButtonWritesExactlyTheWidthOfEachValue) {
  const auto default_of = [](ifr::ValueType type, auto... value) {
    return Code(Op::kDefault, uint16_t{1}, type, value...);
  };
  firmware.variables.Set({u"V", kFormSetGuid}, sim::ByteVector(8, std::byte{9}));
  // The numeric default is worked out as 1 + 0x101 = 0x102, and its one-byte field keeps 2. The
  // string field at byte 2 has room for two characters, so "Hello" leaves "He" in four bytes.
  // Bytes 1, 6 and 7 belong to no question and must keep their 9.
  Open(PackageListOf(
      FormSet(
          {EfiStore(8), Form(1,
                             {
                                 Scoped(Question(Op::kNumeric, {1, 0}, uint8_t{0}),
                                        {Scoped(default_of(ifr::ValueType::kOther),
                                                {Under(Op::kValue, {Code(Op::kOne), Number(0x101), Code(Op::kAdd)})})}),
                                 Scoped(Question(Op::kString, {2, 2}, uint8_t{0}, uint8_t{2}),
                                        {default_of(ifr::ValueType::kString, uint16_t{2})}),
                             })}),
      {u"Hello"}));
  ASSERT_EQ(LoadPageDefaultsForStore(Control(1), 1), Status::kSuccess);
  EXPECT_EQ(sim::ToVector(VariableCache().View(Control(1).variable_index)), BytesFrom({2, 9, 'H', 0, 'e', 0, 9, 9}));
}

TEST_F(SaveTest, UserDefaultsComeBackButNeitherHoldNorChangePasswords) {
  OpenSampleSettings();
  constexpr uint64_t kOldPassword = 0x1122334455667788;
  ASSERT_EQ(Edit(kSpeed, 300), Status::kSuccess);
  ASSERT_EQ(WriteCached(kPasswordVariable, 0, kOldPassword), Status::kSuccess);
  ASSERT_EQ(WriteCached(kDriveSecurityVariable, kDrivePasswordsOffset, kOldPassword), Status::kSuccess);
  // The byte behind the password slots is an ordinary setting in the same variable. It must come
  // back as 2, while the slots in front of it keep the 5 written after the defaults were taken.
  ASSERT_EQ(WriteCached(kPasswordVariable, kPasswordSlotsSize, uint8_t{2}), Status::kSuccess);
  ASSERT_EQ(SaveUserDefaults(), Status::kSuccess);
  const auto image = firmware.variables.Get(Variables()[kUserDefaultsVariable].id());
  // Looks for the password's eight bytes anywhere in the image, which covers both variables that
  // held it.
  EXPECT_TRUE(std::ranges::search(image, BytesOf(kOldPassword)).empty());

  ASSERT_EQ(Edit(kSpeed, 600), Status::kSuccess);
  ASSERT_EQ(WriteCached(kPasswordVariable, 0, uint64_t{5}), Status::kSuccess);
  ASSERT_EQ(WriteCached(kPasswordVariable, kPasswordSlotsSize, uint8_t{0}), Status::kSuccess);
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(kSpeed), 300u);
  EXPECT_EQ(*ReadCached<uint64_t>(kPasswordVariable), 5u);
  EXPECT_EQ(*ReadCached<uint8_t>(kPasswordVariable, kPasswordSlotsSize), 2);
}

TEST_F(SaveTest, AUserDefaultFindsItsVariableAfterAMoveAndACutImageIsUsedAsFarAsItGoes) {
  const auto values = BytesFrom({0, 77});
  const VariableName direct{u"Direct", kFormSetGuid};
  // The first record's index fits no variable, so it can be found by its name alone.
  const UserDefault records[] = {{UINT32_MAX, direct, values}, {kTimeoutVariable, {u"Timeout"}, values}};
  const Buffer image = *BuildUserDefaultsImage(records);
  firmware.variables.Set(kTimeout, BytesFrom({1, 0}));
  // One byte short, the image loses its last record. The first still applies and gives the depth
  // 77, while the timeout stays 1 instead of becoming 0x4D00.
  firmware.variables.Set(Variables()[kUserDefaultsVariable].id(), image.bytes().first(image.size() - 1));
  OpenSampleSettings();
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(kDepth), 77u);
  EXPECT_EQ(*ReadCached<uint16_t>(kTimeoutVariable), 1);
}

}  // namespace
}  // namespace velk::engine
