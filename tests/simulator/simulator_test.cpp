// Other tests lean on the simulator being strict, and on its failures reaching them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/firmware.h"
#include "simulator/machine.h"

namespace velk::sim {
namespace {

constexpr VariableId kKept{u"Kept"};
constexpr VariableId kLost{u"Lost"};

TEST(Simulator, OnlyNonVolatileVariablesOutliveAReset) {
  Machine machine;
  machine.Boot([](Firmware& firmware) {
    const Ending ending = firmware.Run([] {
      EXPECT_EQ(WriteVariable(kKept, efi::kPersistentRuntime, BytesOf(1)), Status::kSuccess);
      EXPECT_EQ(WriteVariable(kKept, efi::kVolatileRuntime, BytesOf(2)), Status::kInvalidParameter);
      EXPECT_EQ(WriteVariable(kLost, efi::kVolatileRuntime, BytesOf(3)), Status::kSuccess);
      RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
    });
    EXPECT_EQ(ending, Ending::kReset);
  });
  machine.Boot([](Firmware&) {
    EXPECT_EQ(*ReadVariableAs<int>(kKept), 1);
    EXPECT_FALSE(ReadVariable(kLost));
  });
}

TEST(Simulator, ACrashInABootFailsTheTest) {
  EXPECT_FATAL_FAILURE(Machine{}.Boot([](Firmware&) {
    Ignore(BootServices().FreePool(&SystemTable()), "the test looks for the simulator's own complaint");
  }),
                       "this boot failed");
}

TEST(Simulator, AnEndlessWaitRunsOutOfVirtualTime) {
  Firmware firmware;
  const efi::Event key = SystemTable().con_in->wait_for_key;
  {
    const ScopedPriority raised{efi::Tpl::kCallback};
    EXPECT_EQ(WaitForAny({&key, 1}).status(), Status::kUnsupported);
  }
  EXPECT_EQ(firmware.Run([&] { Ignore(WaitForAny({&key, 1}), "the test looks at where the wait stops"); }),
            Ending::kOutOfTime);
}

TEST(Simulator, TheAccountIncludesOperatorNew) {
  const size_t before = Memory::InUse();
  auto block = std::make_unique<std::array<char, 1000>>();
  EXPECT_GE(Memory::InUse(), before + sizeof(*block));
  block.reset();
  EXPECT_EQ(Memory::InUse(), before);
}

}  // namespace
}  // namespace velk::sim
