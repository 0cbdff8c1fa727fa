/*
 * Checks the text form in which variables travel to and from drivers: building a header and a
 * value, decoding an answer, and applying a list of blocks to a variable.
 */
#include "engine/variables/config_strings.h"

#include "engine_fixture.h"

namespace velk::engine {
namespace {

const std::u16string kHeader = u"GUID=00&NAME=0041&PATH=7fff0400";

TEST(ConfigStrings, TheHeaderIsInLowerCaseAndTheValueInUpperCaseWithItsLastByteFirst) {
  // The GUID is written byte by byte as it lies in memory, so 0A5C1E74 becomes 741e5c0a. The path
  // keeps its byte order, whereas the value AB 02 becomes 02AB.
  std::u16string text = BuildConfigHeader("0A5C1E74-3B96-4D28-8F07-6C2E9B41D5A3"_guid, u"Az", BytesFrom({0x7F, 0xFF}));
  AppendOffsetWidth(text, 0x1A, 2);
  AppendBufferValue(text, BytesFrom({0xAB, 0x02}));
  EXPECT_EQ(text, u"GUID=741e5c0a963b284d8f076c2e9b41d5a3&NAME=0041007a&PATH=7fff&OFFSET=1a&WIDTH=2&VALUE=02AB");
}

TEST(ConfigStrings, AValueHasExactlyTheWidthAskedFor) {
  const auto decode = [](const std::u16string& digits) {
    return sim::ToVector(*DecodeBufferResponse(kHeader + u"&OFFSET=0&WIDTH=2&VALUE=" + digits, 2));
  };
  EXPECT_EQ(decode(u"1234&ALTCFG=0"), BytesFrom({0x34, 0x12}));
  EXPECT_EQ(decode(u"f"), BytesFrom({0x0F, 0}));
  // Excess digits are dropped from the front, which leaves the low bytes EF12.
  EXPECT_EQ(decode(u"ABCDEF12"), BytesFrom({0x12, 0xEF}));
  EXPECT_EQ(DecodeBufferResponse(kHeader + u"&VALUE=1&OFFSET=0&WIDTH=2", 2).status(), Status::kNotFound);
}

TEST(ConfigStrings, ANameIsNotMistakenForPartOfTheHeaderOrOfAnotherName) {
  // Both the header's own NAME=0041 and the tail of MYNAME=1 would match a plain search.
  EXPECT_EQ(sim::ToVector(*DecodeNamedResponse(kHeader + u"&MYNAME=1&NAME=2", u"NAME", 1)), BytesFrom({2}));
  EXPECT_EQ(DecodeNamedResponse(kHeader + u"&MYNAME=1", u"NAME", 1).status(), Status::kNotFound);
}

TEST(ConfigStrings, EveryBlockLandsAtItsOffsetOrNoneDoes) {
  auto variable = BytesFrom({1, 2, 3, 4});
  ASSERT_EQ(ParseBrowserResults(variable, u"&OFFSET=3&WIDTH=1&VALUE=a&OFFSET=0&WIDTH=2&VALUE=5"), Status::kSuccess);
  EXPECT_EQ(variable, BytesFrom({5, 0, 3, 10}));
  // The first text has a valid block before one that ends at byte 5 of 4, so checking must precede
  // writing. In the third, offset plus width wraps round to 1.
  for (const auto* bad : {u"&OFFSET=0&WIDTH=1&VALUE=9&OFFSET=3&WIDTH=2&VALUE=9", u"&OFFSET=0&WIDTH=x&VALUE=9",
                          u"&OFFSET=ffffffffffffffff&WIDTH=2&VALUE=9", u"&OFFSET=0&WIDTH=1", u""}) {
    EXPECT_EQ(ParseBrowserResults(variable, bad), Status::kInvalidParameter);
    EXPECT_EQ(variable, BytesFrom({5, 0, 3, 10}));
  }
}

}  // namespace
}  // namespace velk::engine
