#include "engine/hii_protocols.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/protocols.h"
#include "simulator/firmware.h"

namespace velk::engine {
namespace {

Status RemoveRouting() {
  auto* routing = FindProtocol<efi::HiiConfigRoutingProtocol>();
  const auto handles = HandlesWith(efi::HiiConfigRoutingProtocol::kGuid);
  return routing && !handles.empty() ? UninstallProtocol(*routing, handles.front()) : Status::kNotFound;
}

// The routing protocol is kept once found, so that each HII routine need not search for it again; a firmware that comes
// after the one it was found on has it looked for anew.
TEST(HiiProtocols, TheRoutingProtocolIsLocatedUntilItIsFoundOnTheFirmwareInUse) {
  std::optional<sim::Firmware> firmware{std::in_place};
  ASSERT_EQ(RemoveRouting(), Status::kSuccess);
  EXPECT_EQ(InitHiiProtocols(), Status::kNotFound);

  firmware.reset();
  firmware.emplace();
  ASSERT_EQ(InitHiiProtocols(), Status::kSuccess);
  const efi::HiiConfigRoutingProtocol* found = Hii().routing;
  ASSERT_EQ(found, FindProtocol<efi::HiiConfigRoutingProtocol>());
  ASSERT_EQ(RemoveRouting(), Status::kSuccess);
  EXPECT_EQ(InitHiiProtocols(), Status::kSuccess);
  EXPECT_EQ(Hii().routing, found);

  firmware.reset();
  firmware.emplace();
  ASSERT_EQ(RemoveRouting(), Status::kSuccess);
  EXPECT_EQ(InitHiiProtocols(), Status::kNotFound);
}

}  // namespace
}  // namespace velk::engine
