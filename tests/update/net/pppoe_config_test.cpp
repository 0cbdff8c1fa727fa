#include "update/net/pppoe_config.h"

#include "base/bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velk::update {
namespace {

std::string Text(const std::array<char, 41>& field) { return field.data(); }

TEST(PppoeConfig, KeepsFortyCharactersOfEachAndRequestsNoAddress) {
  const PppoeConfig config{std::u16string(45, u'a'), u"p\u0141ss"};
  EXPECT_EQ(Text(config.data().login_name), std::string(40, 'a'));
  EXPECT_EQ(Text(config.data().login_password), "pAss");
  EXPECT_EQ(config.data().requested_address, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(config.data().secondary_name_server, (std::array<uint8_t, 4>{}));

  const PppoeConfig empty{u"", u""};
  EXPECT_EQ(Text(empty.data().login_name), "");
  EXPECT_EQ(empty.data().login_name_length, 0);
}

TEST(PppoeConfig, LeavesNoPasswordInItsMemory) {
  alignas(PppoeConfig) std::array<std::byte, sizeof(PppoeConfig)> storage{};
  auto* config = new (storage.data()) PppoeConfig{u"user", u"secret"};
  ASSERT_EQ(Text(config->data().login_password), "secret");
  std::destroy_at(config);
  EXPECT_TRUE(AllZero(storage));
}

}  // namespace
}  // namespace velk::update
