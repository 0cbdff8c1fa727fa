#include "board/setup/setup_forms.h"

#include <gtest/gtest.h>

#include "board/protected_variables.h"
#include "board/setup/callbacks.h"
#include "board/setup/stores.h"
#include "engine/variables/nvar_store.h"
#include "platform/default_variables.h"
#include "platform/events.h"
#include "resources/board_ids.h"
#include "simulator/firmware.h"

namespace velk::board {
namespace {

using efi::BrowserAction;

// The request is a local that is dropped on return, so a test sees the callback's status and its
// effects on the firmware, not what it may write into the request.
Status Call(BrowserAction action, efi::QuestionId question) {
  efi::BrowserActionRequest request{};
  return HandleCallback({action, question, 0, request});
}

TEST(SetupForms, CreatesMissingAndOutgrownVariablesButKeepsTheUsersSettings) {
  sim::Firmware firmware;
  // The first byte is 1 and the other seven are 0. Installation must leave both as they are, which
  // the network stack's 1 and the IPv4 setting's 0 show below.
  const std::array<uint8_t, 8> network_on{1};
  firmware.variables.Set(places::kNetworkStack.variable, BytesOf(network_on));
  // A single byte holding 3 stands for a variable that is too short by now. It is made anew, so
  // the setting reads 1 afterwards, not 3.
  firmware.variables.Set(places::kCpuFanControl.variable, BytesOf(uint8_t{3}), efi::kPersistentBootOnly);

  ASSERT_EQ(InstallSetupForms(), Status::kSuccess);

  EXPECT_EQ(*ReadSetting(places::kMmioBase), 0x800000000u);
  EXPECT_EQ(*ReadSetting(places::kCpuFanControl), 1u);
  EXPECT_EQ(*ReadSetting(places::kNetworkStack), 1u);
  EXPECT_EQ(*ReadSetting(places::kIpv4Pxe), 0u);
  const Buffer passwords = *ReadVariable(places::kAdministratorPassword.variable);
  EXPECT_TRUE(AllZero(passwords.bytes().first(passwords.size() - 1))) << "only the logo byte is set at first";
}

TEST(SetupForms, TheEngineFindsEachKindOfDefaultInItsStore) {
  constexpr Guid kVendor = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
  sim::Firmware firmware;
  ASSERT_EQ(InstallSetupForms(), Status::kSuccess);
  // Goes two levels down: a firmware variable holds a whole store image, the engine finds the
  // place's variable inside it, and the offset and width cut out one setting.
  const auto default_of = [&](std::u16string_view store, const Place& place) {
    const auto image = firmware.variables.Get({store, kVendor});
    const Bytes content = *engine::NvarGetVariable(engine::NvarInitStore(image), place.variable);
    return LoadUnsigned(content.subspan(place.offset, place.width));
  };

  // The same setting is 1 in one store and 0 in the other, so stores that were swapped or filled
  // alike would fail here.
  EXPECT_EQ(default_of(u"StdDefaults", places::kIdleStates), 1u);
  EXPECT_EQ(default_of(u"MfgDefaults", places::kIdleStates), 0u);
  EXPECT_EQ(default_of(u"MfgDefaults", places::kReceiveBuffer), 256u);
  EXPECT_EQ(default_of(u"StdDefaults", places::kIpv6Pxe), 1u);  // In the last record.
}

TEST(SetupForms, AcceptsChangesAndLeavesDefaultsToSetup) {
  EXPECT_EQ(Call(BrowserAction::kChanging, questions::kMemoryProfile), Status::kSuccess);
  EXPECT_EQ(Call(BrowserAction::kDefaultStandard, questions::kMemoryProfile), Status::kUnsupported);
}

TEST(SetupForms, AMonitorRowTakesANewReadingAtEachCallbackButTheOpeningOrClosingOfItsForm) {
  sim::Firmware firmware;
  ASSERT_EQ(InstallSetupForms(), Status::kSuccess);
  // Returns a copy of the string, so a later callback that replaces the row's text leaves earlier
  // readings as they were for the comparison.
  const auto read = [&] {
    EXPECT_EQ(Call(BrowserAction::kChanging, questions::kRail5v), Status::kSuccess);
    return firmware.hii.FindStrings(SetupFormsHandle())->strings.at(strings::kRail5vValue);
  };
  const std::u16string first = read();
  EXPECT_TRUE(first.starts_with(u"+5.0"));
  EXPECT_NE(read(), first);

  // The retrieval that follows the opening takes the reading that is shown.
  const std::u16string shown = read();
  for (const BrowserAction action : {BrowserAction::kFormOpen, BrowserAction::kFormClose}) {
    EXPECT_EQ(Call(action, questions::kRail5v), Status::kUnsupported);
    EXPECT_EQ(firmware.hii.FindStrings(SetupFormsHandle())->strings.at(strings::kRail5vValue), shown);
  }
}

TEST(SetupForms, TheDefaultBootOrderFollowsTheOptionsThatExistWhenSetupOpens) {
  constexpr VariableId kDefaultOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
  sim::Firmware firmware;
  firmware.variables.Set({u"BootOrder"}, BytesOf(std::array<uint16_t, 2>{7, 2}));
  ASSERT_EQ(Call(BrowserAction::kFormOpen, questions::kSetupOpened), Status::kSuccess);
  firmware.variables.Set({u"BootOrder"}, BytesOf(std::array<uint16_t, 3>{7, 0x100, 2}));
  ASSERT_EQ(Call(BrowserAction::kFormOpen, questions::kSetupOpened), Status::kSuccess);

  // The second opening computes the order again, with the option 0x100 that came in between. The
  // result is ascending, not in BootOrder's sequence: {7, 0x100, 2} gives {2, 7, 0x100}.
  EXPECT_EQ(firmware.variables.Get(kDefaultOrder), sim::ToVector(BytesOf(std::array<uint16_t, 3>{2, 7, 0x100})));
}

TEST(SetupForms, OnlyAWellFormedLegacyOrderIsKeptAsTheDefault) {
  static constexpr VariableId kLegacyOrder{u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};
  const auto words = [](std::initializer_list<uint16_t> values) {
    return sim::ToVector(std::as_bytes(std::span{values.begin(), values.size()}));
  };
  // A new firmware for each order means that an empty result cannot hide a default kept from the
  // previous case.
  const auto kept = [](const sim::ByteVector& order) {
    sim::Firmware firmware;
    firmware.variables.Set(kLegacyOrder, order);
    EXPECT_EQ(Call(BrowserAction::kFormOpen, questions::kSetupOpened), Status::kSuccess);
    return firmware.variables.Get(kDefaultLegacyOrder);
  };
  // Hard disks 0 and 1, then an optical drive 2: a type, a length that counts itself, the devices.
  const sim::ByteVector good = words({2, 0, 6, 0, 1, 5, 0, 4, 2});
  // In 16-bit words: 2, 0 is the type, 6 the length in bytes of itself and two devices, then
  // devices 0 and 1. The second group is type 5, 0, with length 4 for itself and the one device 2.
  EXPECT_EQ(kept(good), good);
  // The first case cuts the last word in half, and the final one is too short even for a type.
  // None may leave a default behind.
  const sim::ByteVector kMalformed[] = {
      {good.begin(), good.end() - 1},
      words({2, 0, 6, 0, 1, 5}),  // a second group without its length
      words({2, 0, 5, 0, 1}),     // an odd length
      words({2, 0, 0, 0, 1}),     // a length of zero
      words({2, 0, 8, 0, 1}),     // devices past the end
      {std::byte{0xFF}},
  };
  for (const sim::ByteVector& order : kMalformed) EXPECT_TRUE(kept(order).empty()) << testing::PrintToString(order);
}

TEST(ProtectedVariables, OnlyTheBoardsThreeAreStoodInForAndOnlyUntilBootServicesEnd) {
  constexpr VariableId kIndications{u"OsIndicationsSupported"};
  constexpr VariableId kSecureBoot{u"SecureBoot"};
  sim::Firmware firmware;
  for (const VariableId& id : {kIndications, kSecureBoot}) {
    firmware.variables.Set(id, BytesOf(uint8_t{0}), efi::kVolatileRuntime);
    firmware.variables.WriteProtect(id);
  }
  ASSERT_EQ(StandInForProtectedVariables(), Status::kSuccess);

  EXPECT_EQ(WriteVariable(kSecureBoot, efi::kVolatileRuntime, BytesOf(uint8_t{1})), Status::kWriteProtected);
  EXPECT_EQ(WriteVariable(kIndications, efi::kVolatileRuntime, BytesOf(uint8_t{1})), Status::kSuccess);
  EXPECT_EQ(*ReadVariableAs<uint8_t>(kIndications), 1);

  // Signalling one member of an event group notifies the whole group, so an event with an empty
  // handler is enough to announce the end of boot services. The stored 0 then shows through again.
  Event::JoinGroup(efi::kExitBootServicesGroup, [](efi::Event, void*) EFIAPI {})->Signal();
  EXPECT_EQ(*ReadVariableAs<uint8_t>(kIndications), 0);
}

}  // namespace
}  // namespace velk::board
