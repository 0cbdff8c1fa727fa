/*
 * Checks the layer between the settings pages and the firmware's variables: typed reads and writes
 * at an offset in a cached entry, and the variables that get special treatment. Ordinary writes
 * stay in the cache, whereas the language and writes by index go on to the firmware or the driver.
 * Tests that set a firmware variable before the cache is built see it loaded; setting it
 * afterwards shows when an entry is filled late.
 */
#include "engine/variables/variable_cache.h"

#include "base/text.h"
#include "engine/language_table.h"
#include "engine/session/open_settings.h"
#include "engine_fixture.h"

namespace velk::engine {
namespace {

constexpr VariableId kTimeout{u"Timeout"};
constexpr VariableId kPlatformLang{u"PlatformLang"};

class VariableCacheTest : public EngineTest {
 protected:
  // Gives the whole entry, so that comparisons cover its length as well as its bytes.
  sim::ByteVector Cached(uint32_t index) { return sim::ToVector(VariableCache().View(index)); }
};

TEST_F(VariableCacheTest, ReadsPastTheEndGiveZerosAndWritesPastItGrowTheEntry) {
  firmware.variables.Set(kTimeout, BytesFrom({1, 2, 3, 4}));
  ASSERT_EQ(BuildVariableCache(), Status::kSuccess);
  // Two bytes, 3 and 4, remain from offset 2. The missing upper two read as zero, which gives
  // 0x00000403.
  EXPECT_EQ(*ReadCached<uint32_t>(kTimeoutVariable, 2), 0x0403u);
  EXPECT_EQ(*ReadCached<uint32_t>(kTimeoutVariable, 4), 0u);
  // Writing at offset 5 of a four-byte entry extends it to six, and the skipped byte 4 becomes
  // zero.
  ASSERT_EQ(WriteCached(kTimeoutVariable, 5, uint8_t{9}), Status::kSuccess);
  EXPECT_EQ(Cached(kTimeoutVariable), BytesFrom({1, 2, 3, 4, 0, 9}));
  EXPECT_EQ(firmware.variables.Get(kTimeout), BytesFrom({1, 2, 3, 4}));
  // The count itself is the first index past the table.
  EXPECT_EQ(WriteCached(VariableCount(), 0, uint8_t{1}), Status::kInvalidParameter);
  EXPECT_EQ(ReadCached<uint8_t>(kNoVariable).status(), Status::kInvalidParameter);
}

TEST_F(VariableCacheTest, AWriteIntoAnEmptyEntryKeepsWhatHasBeenStoredSince) {
  ASSERT_EQ(BuildVariableCache(), Status::kSuccess);
  // Stored after the cache was built, so the entry is still empty. The write must fetch these
  // bytes before it changes the middle one, or the next save would lose the 1 and the 3.
  firmware.variables.Set(kTimeout, BytesFrom({1, 2, 3}));
  ASSERT_EQ(WriteCached(kTimeoutVariable, 1, uint8_t{9}), Status::kSuccess);
  EXPECT_EQ(Cached(kTimeoutVariable), BytesFrom({1, 9, 3}));
}

TEST_F(VariableCacheTest, WithoutACacheAReadFailsAndAWriteBuildsOne) {
  firmware.variables.Set(kTimeout, BytesFrom({1, 2}));
  // A read does not build the cache; the write below does, and it loads the stored 2 before
  // changing byte 0.
  EXPECT_FALSE(ReadCached<uint8_t>(kTimeoutVariable));
  ASSERT_EQ(WriteCached(kTimeoutVariable, 0, uint8_t{9}), Status::kSuccess);
  EXPECT_EQ(Cached(kTimeoutVariable), BytesFrom({9, 2}));
}

TEST_F(VariableCacheTest, TheLanguageIsAnIndexAndIsStoredAtOnce) {
  PlatformLanguageTable() = {{"en-US"}, {"fr"}};
  ASSERT_EQ(WriteCached(kLanguageVariable, 0, uint16_t{1}), Status::kSuccess);
  EXPECT_EQ(firmware.variables.Get(kPlatformLang), BytesFrom({'f', 'r', 0}));
  EXPECT_EQ(*ReadCached<uint8_t>(kLanguageVariable), 1);

  // Index 2 is one past the two languages. The refusal must come before either the cache or the
  // stored name changes.
  EXPECT_EQ(WriteCached(kLanguageVariable, 0, uint16_t{2}), Status::kInvalidParameter);
  EXPECT_EQ(AsciiFromBytes(firmware.variables.Get(kPlatformLang)), "fr");
  EXPECT_EQ(*ReadCached<uint64_t>(kLanguageVariable), 1u);
}

TEST_F(VariableCacheTest, OnlyEditsOfSettingsSetTheChangedFlag) {
  ASSERT_EQ(WriteCached(kDeleteBootOptionVariable, 0, uint8_t{1}), Status::kSuccess);
  // The same variable that sets the flag below leaves it alone when written through this call.
  ASSERT_EQ(WriteCacheEntryOnly(kTimeoutVariable, 0, BytesFrom({1})), Status::kSuccess);
  EXPECT_FALSE(SettingChangedFlag());
  ASSERT_EQ(WriteCached(kTimeoutVariable, 0, uint8_t{1}), Status::kSuccess);
  EXPECT_TRUE(SettingChangedFlag());
}

TEST_F(VariableCacheTest, ThePasswordVariableAlwaysHasItsFullSizeAndIsHiddenAtRunTime) {
  // Two bytes are written, but the entry gets the full size at once.
  ASSERT_EQ(WriteCached(kPasswordVariable, 0, uint16_t{7}), Status::kSuccess);
  EXPECT_EQ(Cached(kPasswordVariable).size(), kPasswordVariableSize);

  ASSERT_EQ(LoadDefaultsAfterSetup(), Status::kSuccess);
  const sim::StoredVariable* stored = firmware.variables.Find(Variables()[kPasswordVariable].id());
  ASSERT_TRUE(stored);
  // The stored variable is all zeros, so the 7 from the cache did not reach it, and its attributes
  // lack run-time access.
  EXPECT_EQ(*stored, (sim::StoredVariable{efi::kPersistentBootOnly, sim::ByteVector(kPasswordVariableSize)}));
}

TEST_F(VariableCacheTest, AVariableIsWrittenWithTheAttributesThatItHas) {
  // Firmware refuses to write an existing variable with different attributes, so the write has to
  // reuse these.
  firmware.variables.Set(kTimeout, BytesFrom({1, 0}), efi::kPersistentBootOnly);
  ASSERT_EQ(BuildVariableCache(), Status::kSuccess);
  EXPECT_EQ(WriteVariableByIndex(kTimeoutVariable, BytesFrom({2, 0})), Status::kSuccess);
  EXPECT_EQ(Cached(kTimeoutVariable), BytesFrom({2, 0}));
}

TEST_F(VariableCacheTest, NamedValuesAreReadAndWrittenThroughTheirDriver) {
  // SubLevel stands before Level to catch a search that matches the end of a longer name. Numbers
  // are hexadecimal, and text has four digits for each character: 0048 is H and 0069 is i.
  driver.named_values = u"&SubLevel=9&Level=102&Label=00480069";
  OpenSampleSettings();
  EXPECT_EQ(ValueOf(kLevel), 0x102u);
  EXPECT_EQ(TextFromBytes(VariableCache().View(Control(kLabel).variable_index)), u"Hi");
  ASSERT_EQ(WriteVariableByIndex(Control(kLevel).variable_index, BytesFrom({0xAB, 0})), Status::kSuccess);
  // The bytes AB 00 are a little-endian number, sent with its highest digit first and padded to
  // the field's width.
  EXPECT_TRUE(firmware.routing.routed.back().ends_with(u"&Level=00AB&"));
}

TEST_F(VariableCacheTest, TheEngineCanBeReleasedTwiceAndBeforeAnythingWasBuilt) {
  // Nothing has been built yet, and the status passed in must come back unchanged.
  EXPECT_EQ(CleanUpEngineOnEntryFailure(Status::kNotFound), Status::kNotFound);
  OpenSampleSettings();
  int closings = 0;
  driver.on_callback = [&](const DriverCall& call) {
    // Counts the form-close calls for one question, so a second clean-up that closed the forms
    // again would give 2.
    closings += call.action == efi::BrowserAction::kFormClose && call.question == kMode;
    return Status::kSuccess;
  };
  Ignore(CleanUpEngineOnEntryFailure(), "the test looks only for a second clean-up that does no harm");
  Ignore(CleanUpEngineOnEntryFailure(), "the test looks only for a second clean-up that does no harm");
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(VariableCache().exists());
  EXPECT_EQ(firmware.hii.notification_count(), 0u);
}

}  // namespace
}  // namespace velk::engine
