/*
 * Checks that a lock of the console input also governs what the key code protocol reads. Both
 * protocols are installed on one simulated firmware, whose keyboard supplies the keys.
 */
#include "board/console_control.h"

#include <gtest/gtest.h>

#include "board/key_code.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/board/console_control.h"
#include "uefi/board/key_code.h"

namespace velk::board {
namespace {

struct ConsoleControlTest : testing::Test {
  void SetUp() override {
    ASSERT_EQ(InstallConsoleControl(), Status::kSuccess);
    ASSERT_EQ(InstallKeyCodes(), Status::kSuccess);
    control = FindProtocol<efi::ConsoleControlProtocol>();
    keys = FindProtocol<efi::KeyCodeProtocol>();
    ASSERT_TRUE(control && keys);
  }

  Status Read() {
    efi::KeyRecord key;
    return keys->ReadKey(keys, &key);
  }

  // The flag starts as true, so a GetMode that leaves it unwritten cannot pass for an unlocked
  // console.
  bool Locked() {
    efi::Boolean locked = true;
    EXPECT_EQ(control->GetMode(control, nullptr, nullptr, &locked), Status::kSuccess);
    return locked;
  }

  sim::Firmware firmware;
  efi::ConsoleControlProtocol* control = nullptr;
  efi::KeyCodeProtocol* keys = nullptr;
};

// Keys typed while a write goes on must not answer the dialogs after it.
TEST_F(ConsoleControlTest, KeysTypedWhileInputIsLockedAreDroppedAndNeverReadLater) {
  firmware.keyboard.Press(u'a');
  EXPECT_FALSE(Locked());
  // This read succeeds before the lock, so the kNotReady further down comes from the lock and not
  // from a reader that gets no keys at all.
  EXPECT_EQ(Read(), Status::kSuccess);

  ASSERT_EQ(control->LockStdIn(control, u"password"), Status::kSuccess);
  EXPECT_TRUE(Locked());
  firmware.keyboard.Press(efi::kCharEnter);
  firmware.keyboard.Press(u'b');
  EXPECT_EQ(Read(), Status::kNotReady);
  // The keys are gone from the keyboard as well, so neither is left over for a read after the
  // lock.
  EXPECT_TRUE(firmware.keyboard.empty());
}

TEST_F(ConsoleControlTest, ALockWithoutAPasswordIsRefusedAndLeavesInputAsItWas) {
  EXPECT_EQ(control->LockStdIn(control, nullptr), Status::kInvalidParameter);
  EXPECT_FALSE(Locked());
  firmware.keyboard.Press(u'a');
  EXPECT_EQ(Read(), Status::kSuccess);
}

}  // namespace
}  // namespace velk::board
