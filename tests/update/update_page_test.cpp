#include "update/update_page.h"

#include <gtest/gtest.h>

#include "board/flash/signed_capsule.h"
#include "platform/variables.h"
#include "resources/string_ids.h"
#include "support/files.h"
#include "support/firmware_image.h"
#include "support/setup_machine.h"

namespace velk::update {
namespace {

// The program that the build put into simulated.cap in place of the flash driver.
constexpr uint64_t kSimulatedDriver = 15;
constexpr size_t kProgramNumberOffset = 8;
constexpr VariableId kEnterUpdate{u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

// Adds the image's driver until the simulator knows it by the number in the capsule.
void AddImageDriver(sim::Firmware& firmware, test::FakeFlash& image) {
  for (uint64_t number = 0; number < kSimulatedDriver;)
    number = LoadUnsigned(Bytes{image.AddDriver(firmware)}.subspan(kProgramNumberOffset));
}

struct CapsuleBootTest : testing::Test {
  void Boot(efi::BootMode mode) {
    machine.firmware.tables.hobs.handoff.boot_mode = mode;
    machine.firmware.tables.AddCapsule(capsule);
    AddImageDriver(machine.firmware, image);
    machine.Enter();
  }

  test::SetupMachine machine;
  test::FakeFlash image{1};
  std::vector<std::byte> capsule = test::ReadFile(test::BuildPath("capsules/simulated.cap"));
};

TEST_F(CapsuleBootTest, WritesTheCapsuleHandedOverWithoutAQuestionAndResets) {
  Boot(efi::BootMode::kFlashUpdate);
  machine.RunFor(Seconds(6));
  EXPECT_EQ(machine.ending, sim::Ending::kReset);
  EXPECT_TRUE(image.started);
  EXPECT_EQ(image.flashed.size(), 1U);
}

TEST_F(CapsuleBootTest, RefusesACapsuleThatTheRunningFirmwareDoesNotVouchFor) {
  capsule[board::SignedCapsule::kFactsOffset] ^= std::byte{1};
  Boot(efi::BootMode::kFlashUpdate);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateFailed));
  EXPECT_FALSE(image.started);
  EXPECT_FALSE(machine.ending);
}

TEST_F(CapsuleBootTest, WritesNothingAtAnOrdinaryBootAndAnswersTheRequestOnce) {
  ASSERT_EQ(WriteVariable(kEnterUpdate, efi::kPersistentBootOnly, BytesOf(uint8_t{1})), Status::kSuccess);
  Boot(efi::BootMode::kFullConfiguration);
  EXPECT_TRUE(test::SetupMachine::Shows(strings::kUpdateViaStorage)) << "the choice of method stands over the page";
  EXPECT_FALSE(image.started);
  EXPECT_EQ(ReadVariableAs<uint8_t>(kEnterUpdate).value_or(1), 0);
}

}  // namespace
}  // namespace velk::update
