#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

void EFIAPI CountCall(efi::Event, void* calls) { ++*static_cast<int*>(calls); }

TEST(Event, ATimerWaitsForItsPriorityAndEndsWithItsOwner) {
  sim::Firmware firmware;
  int calls = 0;
  {
    const auto timer = Event::StartTimer(efi::TimerDelay::kPeriodic, Milliseconds(100), CountCall, &calls);
    {
      const ScopedPriority raised{efi::Tpl::kCallback};
      Stall(Milliseconds(350));
      EXPECT_EQ(calls, 0);
      {
        const ScopedPriority lowered{efi::Tpl::kApplication};
      }
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(CurrentPriority(), efi::Tpl::kCallback);
    }
    Stall(Milliseconds(200));
  }
  Stall(Seconds(1));
  EXPECT_EQ(calls, 3);
}

TEST(Event, ASignalledGroupReachesItsWatcherAndLeavesNothingInstalled) {
  constexpr Guid kGroup = "0B6F3A52-6C1D-4E8B-9A47-52D0C3E1F7A9"_guid;
  sim::Firmware firmware;
  int calls = 0;
  const auto watch = Event::WatchProtocol(kGroup, CountCall, &calls);
  SignalEventGroup(kGroup);
  SignalEventGroup(kGroup);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(HandlesWith(kGroup).empty());
  EXPECT_EQ(firmware.memory.pool_blocks(), 0u);
}

TEST(Variables, TheWalkListsNamesOfAnyLengthOrFailsAsAWhole) {
  sim::Firmware firmware;
  const VariableName long_name{std::u16string(500, u'Z')};
  firmware.variables.Set(long_name, BytesOf(1));
  EXPECT_EQ(*ListVariables(), (std::vector<VariableName>{{u"PlatformLang"}, long_name}));
  EXPECT_EQ(ReadVariableAs<uint16_t>(long_name).status(), Status::kBadBufferSize);

  firmware.variables.walk_failure.FailCall(2);
  EXPECT_EQ(ListVariables().status(), Status::kDeviceError);
}

TEST(ReadSized, ReadsAnAnswerOfAnySizeWholeAndAsksTwiceOnlyForALargeOne) {
  for (const size_t length : {size_t{0}, size_t{1}, kFirstReadBytes, kFirstReadBytes + 1, size_t{5000}}) {
    std::vector<std::byte> answer(length);
    for (size_t at = 0; at < length; ++at) answer[at] = static_cast<std::byte>(at * 7);
    int calls = 0;
    const auto read = ReadSized([&](size_t* size, void* data) {
      ++calls;
      return AnswerSized(answer, size, data);
    });
    ASSERT_TRUE(read) << length;
    EXPECT_TRUE(SameBytes(read->bytes(), answer)) << length;
    EXPECT_EQ(calls, length > kFirstReadBytes ? 2 : 1) << length;
  }
  EXPECT_EQ(ReadSized([](size_t*, void*) { return Status::kNotFound; }).status(), Status::kNotFound);
}

}  // namespace
}  // namespace velk
