#include "update/net/addresses.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace velk::update {
namespace {

TEST(ParseIpv4Text, TakesFourOctetsBetweenBlanksAndRefusesTheRest) {
  const struct {
    std::u16string_view text;
    std::optional<Ipv4Address> address;
  } cases[] = {
      {u"10.0.0.1", Ipv4Address{10, 0, 0, 1}},
      {u" \t\r\n10.0.0.1 \r\n", Ipv4Address{10, 0, 0, 1}},
      {u"255.255.255.0", Ipv4Address{255, 255, 255, 0}},
      {u"010.000.0.9", Ipv4Address{10, 0, 0, 9}},
      {u"192.168.1.256", std::nullopt},
      {u"10.0.0", std::nullopt},
      {u"10.0..1", std::nullopt},
      {u"10.0.0.1x", std::nullopt},
      {u"10.0.0.1.5", std::nullopt},
      {u".10.0.0.1", std::nullopt},
      {u"99999999999.0.0.1", std::nullopt},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(ParseIpv4Text(text), address) << Narrow(text);
}

TEST(ParseIpv4Text, ReadsOnlyTheFirst127Characters) {
  std::u16string text(124, u' ');
  EXPECT_FALSE(ParseIpv4Text(text + u"1.2.3.4"));
  text.resize(120);
  EXPECT_EQ(ParseIpv4Text(text + u"1.2.3.4"), (Ipv4Address{1, 2, 3, 4}));
}

}  // namespace
}  // namespace velk::update
