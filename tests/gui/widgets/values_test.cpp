#include "gui/widgets/base/values.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/screen/toolkit.h"
#include "gui/widgets/base/attributes.h"
#include "simulator/firmware.h"

namespace velk::gui {
namespace {

using enum DisplayMode;

TEST(ValuesTest, NumbersOfEveryWidthBecomeTextAndComeBackExactly) {
  struct Case {
    uint64_t bits;
    ValueType type;
    DisplayMode mode;
    std::u16string text;
  };
  for (const Case& number :
       {Case{0x1FF, VALUE_UINT8, kSignedDecimal, u"255"}, Case{0x88, VALUE_INT8, kSignedDecimal, u"-120"},
        Case{0xFF, VALUE_INT8, kHexadecimal, u"FFFFFFFFFFFFFFFF"},
        Case{0x18000, VALUE_INT16, kSignedDecimal, u"-32768"},
        Case{0x7FFFFFFF, VALUE_INT32, kSignedDecimal, u"2147483647"},
        Case{0xABCD1234, VALUE_UINT32, kHexadecimal, u"ABCD1234"},
        Case{1ull << 63, VALUE_INT64, kSignedDecimal, u"-9223372036854775808"},
        Case{UINT64_MAX, VALUE_UINT64, kUnsignedDecimal, u"18446744073709551615"},
        Case{0x20000000000001, VALUE_UINT64, kHexadecimal, u"20000000000001"}}) {
    const uint64_t loaded = LoadTypedInteger(BytesOf(number.bits), number.type);
    EXPECT_EQ(ValueToText(BytesOf(number.bits), number.type, number.mode), number.text);
    EXPECT_EQ(TextToValue(number.text, number.type, number.mode), loaded);
    EXPECT_EQ(CountValueDigits(loaded, number.type, number.mode), number.text.size());
  }
  EXPECT_EQ(CountValueDigits(0, VALUE_UINT8, kUnsignedDecimal), 0u);
}

TEST(ValuesTest, ReadsWhatIsTypedAndRefusesWhatDoesNotFit) {
  struct Case {
    std::u16string text;
    ValueType type;
    DisplayMode mode;
    std::optional<uint64_t> value;
  };
  for (const Case& entry :
       {Case{u"", VALUE_UINT8, kHexadecimal, 0}, Case{u"1a", VALUE_UINT8, kHexadecimal, 26},
        Case{u"1G", VALUE_UINT8, kHexadecimal, {}}, Case{u" +12x3", VALUE_UINT16, kUnsignedDecimal, 12},
        Case{u"300", VALUE_UINT8, kUnsignedDecimal, 300}, Case{u"-1", VALUE_UINT8, kUnsignedDecimal, {}},
        Case{u"10000000000000000", VALUE_UINT64, kHexadecimal, {}},
        Case{u"18446744073709551616", VALUE_UINT64, kUnsignedDecimal, {}},
        Case{u"9223372036854775808", VALUE_INT64, kSignedDecimal, {}},
        Case{u"-9223372036854775809", VALUE_INT64, kSignedDecimal, {}},
        Case{u"1", VALUE_BOOLEAN, kSignedDecimal, {}}}) {
    EXPECT_EQ(TextToValue(entry.text, entry.type, entry.mode), entry.value) << Narrow(entry.text);
  }
}

TEST(ValuesTest, OtherValuesAreReadOnlyAsFarAsTheyGo) {
  const efi::Time time{.year = 2024, .month = 3, .day = 7, .hour = 9, .minute = 5, .second = 200};
  EXPECT_EQ(ValueToText(BytesOf(time), VALUE_DATE), u"03/07/2024");
  EXPECT_EQ(ValueToText(BytesOf(time), VALUE_TIME), u"09:05:200");
  EXPECT_EQ(ValueToText(BytesOf(time), VALUE_TIME_HM), u"09:05");
  EXPECT_EQ(ValueToText(BytesOf(time).first(3), VALUE_DATE), std::nullopt);
  EXPECT_EQ(ValueToText(BytesOf(uint8_t{2}), VALUE_BOOLEAN), u"1");
  EXPECT_EQ(ValueToText(BytesOf(uint8_t{200}), VALUE_INT64), u"200");
  EXPECT_EQ(ValueToText(TextBytes(u"full and more").first(8), VALUE_STRING), u"full");
  EXPECT_EQ(ValueToText(BytesOf(time), VALUE_NONE), std::nullopt);
}

TEST(AttributesTest, OnlyLengthsAreScaledToTheScreen) {
  using enum Attribute;
  sim::Firmware firmware;
  const Toolkit toolkit;
  firmware.display.SetModes({{1280, 1024}});
  GetScreenBuffer().Attach(firmware.display.protocol());
  for (const auto& [id, designed, scaled] :
       {std::tuple{kWidth, 600, 750}, {kY, 229, 305}, {kFontSize, 14, 18}, {kX, -10, -12}, {kListSpacing, 8, 8}}) {
    EXPECT_EQ(ScaleToScreen({id, designed}).AsInt(), scaled);
  }
}

}  // namespace
}  // namespace velk::gui
