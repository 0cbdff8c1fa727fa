// A machine that has just been switched on, for the tests of the start-up.
#pragma once

#include <gmock/gmock.h>

#include "boot/password_variable.h"
#include "boot/startup.h"
#include "engine/access_level.h"
#include "support/startup_machine.h"

namespace velk::test {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr Status kFails = Status::kLoadError;

class StartupTest : public testing::Test {
 protected:
  template <typename T>
  void Set(const VariableId& id, const T& value) {
    firmware.variables.Set(id, BytesOf(value));
  }

  // Reads the stored bytes as one unsigned number, whatever integer width the variable has.
  uint64_t Number(const VariableId& id) const { return LoadUnsigned(firmware.variables.Get(id)); }
  void SetTimeout(uint16_t seconds) { Set({u"Timeout"}, seconds); }
  void SetFlow(boot::BootFlow flow) { ASSERT_EQ(boot::StoreBootFlow(flow), Status::kSuccess); }

  // Uses attributes of its own, for a persistent variable reachable before the operating system
  // takes over.
  void SetPasswordVariable(const boot::PasswordVariable& value) {
    firmware.variables.Set(boot::kPasswordVariable, BytesOf(value), efi::kPersistentBootOnly);
  }

  // Schedules the key and returns at once; it is pressed when simulated time reaches the moment.
  // The callback uses the fixture, which must still exist then.
  void PressAt(Duration time, sim::Key key) {
    firmware.scheduler.After(time, [this, key] { firmware.keyboard.Press(key); });
  }

  // Whole seconds, rounded down: 1.9 seconds count as 1.
  uint64_t ElapsedSeconds() const {
    return std::to_underlying(firmware.scheduler.now()) / std::to_underlying(Seconds(1));
  }
  size_t Signals(const Guid& group) const { return std::ranges::count(firmware.handles.history(), group); }

  sim::Firmware firmware;
  // Holds on to the firmware, so it has to stay declared after it.
  StartupMachine machine{firmware};
};

}  // namespace velk::test
