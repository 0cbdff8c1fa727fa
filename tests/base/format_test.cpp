#include "base/format.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Format, ConvertsEveryKind) {
  EXPECT_EQ(Format(u"%s %a %c 100%%", u"wide", "narrow", u'!'), u"wide narrow ! 100%");
  EXPECT_EQ(Format(u"%d %ld %04d|%3d|%-3d|", INT64_MIN, UINT64_MAX, -5, 7, 7),
            u"-9223372036854775808 18446744073709551615 -005|  7|7  |");
  EXPECT_EQ(Format(u"%x %04X %x", 0xABCu, 0xABu, int8_t{-1}), u"abc 00AB ff");
  EXPECT_EQ(Format(u"%g", "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid), u"8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF");
  EXPECT_EQ(Format(u"%r, %r, %r", Status::kSuccess, Status::kCompromisedData, Status{efi::kErrorBit | 29}),
            u"Success, Compromised Data, 800000000000001D");
}

TEST(Format, AHostileFormatReadsOnlyWhatWasPassed) {
  EXPECT_EQ(Format(u"%n %s %s %", 12), u"%n 12 %s %");
  EXPECT_LT(Format(u"%99999999999999999999d", 1).size(), 1000u);
}

}  // namespace
}  // namespace velk
