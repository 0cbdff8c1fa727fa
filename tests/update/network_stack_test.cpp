// Switching the platform's network stack on before the first update over the internet.
#include "update/network_stack.h"

#include <gtest/gtest.h>

#include "boot/board_setup.h"
#include "simulator/firmware.h"

namespace velk::update {
namespace {

// The tests keep their own copy of the variable names and offsets, so a change of layout in the
// code under test shows up as a failure here.
constexpr VariableId kNetworkStack{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
constexpr VariableId kEnterUpdate{u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};
constexpr size_t kSetupSize = 454;
constexpr size_t kNetworkMode = 443;
constexpr size_t kNetworkOffSwitch = 437;

class NetworkStackTest : public testing::Test {
 protected:
  // Only the first of the eight bytes carries the switch. A test that does not call this runs
  // without the variable, which is a case of its own.
  void StoreStack(uint8_t on) {
    sim::ByteVector stack(8);
    stack[0] = std::byte{on};
    firmware.variables.Set(kNetworkStack, stack, efi::kPersistentBootOnly);
  }
  void StoreSetup(uint8_t mode, uint8_t off_switch) {
    sim::ByteVector setup(kSetupSize);
    setup[kNetworkMode] = std::byte{mode};
    setup[kNetworkOffSwitch] = std::byte{off_switch};
    firmware.variables.Set(boot::kBoardSetup, setup, efi::kPersistentBootOnly);
  }
  // The answer, whether the user was asked, and how the run ended.
  struct Outcome {
    // Keeps its default when a reset ends the run inside EnableNetworkStack, because the
    // assignment is then never reached. After a reset, look at ending and not at this.
    bool on = false;
    bool asked = false;
    sim::Ending ending = sim::Ending::kReturned;
  };
  Outcome Check(bool agree) {
    Outcome outcome;
    outcome.ending = firmware.Run([&] {
      // The inner function stands for the user's answer and records that it was called, which is
      // how a test sees whether a question was put.
      outcome.on = EnableNetworkStack([&] {
        outcome.asked = true;
        return agree;
      });
    });
    return outcome;
  }

  sim::Firmware firmware;
};

TEST_F(NetworkStackTest, AStackThatIsOnAsksNothing) {
  StoreStack(1);
  StoreSetup(6, 1);
  // The answer would be no, so a true result can only come from the stored setting.
  const Outcome outcome = Check(false);
  EXPECT_TRUE(outcome.on);
  EXPECT_FALSE(outcome.asked);
}

TEST_F(NetworkStackTest, ADeclinedSwitchWritesNothing) {
  StoreSetup(0, 1);
  const Outcome outcome = Check(false);
  EXPECT_FALSE(outcome.on);
  EXPECT_TRUE(outcome.asked);
  // What the fixture stored beforehand does not count among the writes, so an empty list means
  // that the declined switch wrote nothing.
  EXPECT_TRUE(firmware.variables.writes.empty());
}

// No stack variable is stored here, so it has to be created with its full eight bytes and its
// attributes. The setup variable exists and has its mode changed from 0 to 6, and the one-byte
// request lets the next start go on to the update.
TEST_F(NetworkStackTest, ASwitchMakesTheMissingStackSettingAndResetsIntoTheUpdate) {
  StoreSetup(0, 1);
  EXPECT_EQ(Check(true).ending, sim::Ending::kReset);
  const sim::StoredVariable* stack = firmware.variables.Find(kNetworkStack);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->data.size(), 8u);
  EXPECT_EQ(stack->data[0], std::byte{1});
  EXPECT_EQ(stack->attributes, efi::kPersistentBootOnly);
  EXPECT_EQ(firmware.variables.Get(boot::kBoardSetup)[kNetworkMode], std::byte{6});
  EXPECT_EQ(firmware.variables.Get(kEnterUpdate), sim::ByteVector{std::byte{1}});
}

// Without a stored setup there are no other bytes to preserve, and making one up would set every
// other option too. The stack is still switched on and the reset still comes.
TEST_F(NetworkStackTest, ASetupThatCannotBeReadIsNeverWritten) {
  StoreStack(0);
  EXPECT_EQ(Check(true).ending, sim::Ending::kReset);
  EXPECT_EQ(firmware.variables.Find(boot::kBoardSetup), nullptr);
  EXPECT_EQ(firmware.variables.Get(kNetworkStack)[0], std::byte{1});
}

// The user agreed, yet the run returns with false: resetting after a failed write would restart
// the machine with the network still off.
TEST_F(NetworkStackTest, AFailedWriteDoesNotReset) {
  StoreSetup(0, 1);
  firmware.variables.write_failure.FailCall(1);
  const Outcome outcome = Check(true);
  EXPECT_EQ(outcome.ending, sim::Ending::kReturned);
  EXPECT_FALSE(outcome.on);
}

}  // namespace
}  // namespace velk::update
