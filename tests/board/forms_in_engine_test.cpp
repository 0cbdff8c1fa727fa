// The board's forms and their driver in the hands of the engine.
#include <gtest/gtest.h>

#include <optional>

#include "board/driver_file.h"
#include "board/setup/setup_forms.h"
#include "board/setup/stores.h"
#include "driver/entry.h"
#include "engine/browser/callbacks.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/pages/condition_targets.h"
#include "engine/session/open_settings.h"
#include "engine/settings/load_defaults.h"
#include "engine/settings/save.h"
#include "engine/setup_session.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "resources/board_ids.h"
#include "simulator/firmware.h"
#include "support/files.h"

namespace velk::board {
namespace {

using namespace engine;
using namespace questions;

// Runs the board's forms and the setup driver on one simulated firmware, so that an edit passes
// through the engine's cache, the forms' callbacks and, on a save, the stored variables. Shown
// reads the cache and ReadSetting the stored value, which lets a test tell an edit from a save.
class BoardFormsInEngine : public testing::Test {
 protected:
  void SetUp() override {
    firmware_.volume.AddFiles(test::ReadFile(test::BuildPath("Simulator.fv")));
    // A boot option count of 4 and an active secure boot are there before the settings open. Both
    // differ from 0, so the test of the defaults can see that loading them leaves these two alone.
    firmware_.variables.Set(places::kBootOptionCount.variable, BytesOf(uint16_t{4}), efi::kVolatileBootOnly);
    firmware_.variables.Set(places::kSecureBootActive.variable, BytesOf(uint8_t{1}), efi::kVolatileRuntime);
    ASSERT_EQ(InstallSetupForms(), Status::kSuccess);
    const sim::Program program{.package_list = test::ReadFile(test::BuildPath("generated/resources/strings.hii"))};
    const efi::Handle image = firmware_.images.Load(program, firmware_.volume.PathOf(kDriverFile));
    ASSERT_EQ(driver::SetupEngineEntry(image, firmware_.tables.system), Status::kSuccess);
    session_.emplace();
    ASSERT_EQ(OpenSettings(), Status::kSuccess);
  }

  // The result is dereferenced unchecked, so the question has to be one that the search from page
  // 1 finds.
  static const ControlRecord& Control(efi::QuestionId id) { return *FindQuestionFromPage(1, id); }

  static uint64_t Shown(const Place& place) {
    // The place's width says how many bytes are filled, and the rest stay zero. On a little-endian
    // machine that gives the number itself: 1350 in two bytes is 46 05, read as 0x0546.
    uint64_t value = 0;
    const MutableBytes bytes = MutableBytesOf(value).first(place.width);
    EXPECT_EQ(ReadCachedValue(*FindVariableByName(place.variable), place.offset, bytes), Status::kSuccess);
    return value;
  }

  static void Edit(efi::QuestionId id, const Place& place, uint8_t value) {
    // The previous value has to be recorded before the write replaces it. The callback comes last,
    // so that it runs with the new value in the cache, and only for questions flagged as
    // interactive.
    SavePreviousControlValue(&Control(id));
    ASSERT_EQ(WriteCached(Control(id).variable_index, place.offset, value), Status::kSuccess);
    if (Control(id).flags.interactive)
      Ignore(ProcessControlChange(Control(id), id, ControlEvent::kChange),
             "the test looks at the values that the driver leaves");
  }

  // Declared before the session and so destroyed after it: the session ends while the firmware
  // still exists.
  sim::Firmware firmware_;
  // Opened on the driver's engine, once it has started.
  std::optional<SetupSession> session_;
};

TEST_F(BoardFormsInEngine, CallbacksChangeOtherSettingsAndTextsAndTheSaveStoresThem) {
  // The text is fetched anew on each call, so the second check sees what the callback for the COM2
  // address has put there.
  const auto serial_settings = [] { return HiiText(SetupFormsHandle(), strings::kSerialSettingsValue); };
  EXPECT_EQ(serial_settings(), u"IO=3F8h; IRQ=4");
  Edit(kSerialAddress, places::kSerialAddress, options::kSerialAddressCom2);
  EXPECT_EQ(serial_settings(), u"IO=2F8h; IRQ=3");

  Edit(kMemoryProfile, places::kMemoryProfile, options::kMemoryProfileProfile3200);
  EXPECT_EQ(Shown(places::kMemoryVoltage), 1350u);
  // What the callback set is so far in the cache alone: 1350 is shown while the stored voltage is
  // still 0.
  EXPECT_EQ(*ReadSetting(places::kMemoryVoltage), 0u);
  ASSERT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  EXPECT_EQ(*ReadSetting(places::kMemoryProfile), options::kMemoryProfileProfile3200);
  // The test does not edit the frequency itself. The 3200 comes from the profile's callback, and
  // the save stores it along with the profile.
  EXPECT_EQ(*ReadSetting(places::kMemoryFrequency), 3200u);
}

TEST_F(BoardFormsInEngine, LoadingDefaultsResetsSettingsButNotCountsOrStates) {
  Edit(kMemoryProfile, places::kMemoryProfile, options::kMemoryProfileProfile3200);
  Edit(kNumLock, places::kNumLock, 0);
  ASSERT_TRUE(LoadDefaultValues(StdDefaultsCache(), nullptr));

  // The frequency, which followed the profile through the callback, has to go back to 0 with it.
  EXPECT_EQ(Shown(places::kMemoryProfile) + Shown(places::kMemoryFrequency), 0u);
  EXPECT_EQ(Shown(places::kNumLock), 1u);
  EXPECT_EQ(Shown(places::kBootOptionCount), 4u);
  EXPECT_EQ(Shown(places::kSecureBootActive), 1u);
}

TEST_F(BoardFormsInEngine, ConditionsFollowTheSettingsAndSpecialRowsAreRecognised) {
  EXPECT_EQ(GetControlConditionState(Control(kWakeSource)), CONTROL_STATE_GRAYED);
  // The source is grayed until this edit. Its state changes with the value in the cache, without a
  // save or a second opening of the settings.
  Edit(kWakeOnLan, places::kWakeOnLan, 1);
  EXPECT_EQ(GetControlConditionState(Control(kWakeSource)), CONTROL_STATE_NORMAL);
  EXPECT_EQ(GetControlConditionState(Control(kCpuVoltageOffset)), CONTROL_STATE_SUPPRESSED);

  using enum SpecialActionKind;
  for (const auto& [id, kind, target] : {std::tuple{kSystemLanguage, kLanguageList, kRepeatedControl},
                                         {kBootOption, kBootEntry, kRepeatedControl},
                                         {kDrive, kDriveSecurity, kRepeatedControl},
                                         {kOtherDriverPage, kOtherDriversPages, kRepeatedControl},
                                         {kUpdateFirmware, kTableRow, 0x27}}) {
    const auto special = FindControlConditionVariable(Control(id));
    ASSERT_TRUE(special) << id;
    // Kind and target are compared as one pair. The firmware update row is the one here with a
    // target of its own, 0x27; the other four share kRepeatedControl.
    EXPECT_EQ(std::pair(special->entry->kind, special->target), std::pair(kind, target));
    EXPECT_EQ(GetControlConditionState(Control(id)), CONTROL_STATE_NORMAL);
  }
}

}  // namespace
}  // namespace velk::board
