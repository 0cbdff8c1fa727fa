#include "board/hardware/memory_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/board/board_config.h"
#include "uefi/board/memory_controller.h"

namespace velk::board {
namespace {

constexpr uint8_t kChannelA = 0;
constexpr uint8_t kChannelB = 1;

uint8_t family_code = 0;

Status EFIAPI ReadFamilyCode(efi::BoardConfigProtocol*, uint32_t, uint8_t* value) {
  *value = family_code;
  return Status::kSuccess;
}

class MemoryControllerTest : public testing::Test, protected sim::Firmware {
 protected:
  MemoryControllerTest() {
    Ignore(InstallProtocol(config_), "the fixture's own set-up; the checks that follow show when it went wrong");
  }

  efi::BoardConfigProtocol config_{.ReadByte = ReadFamilyCode};
};

TEST_F(MemoryControllerTest, TheFamilyDecidesWhichControllerIsChannelA) {
  std::map<uint64_t, uint64_t> network{{0x150200, 40}, {0x150204, 38 << 8}};
  hardware.on_access = [&](auto&) { hardware.registers[0xF80000BC] = network[hardware.registers[0xF80000B8]]; };
  for (const auto& [code, channel] : {std::pair{2, kChannelA}, {3, kChannelB}, {0x85, kChannelA}}) {
    family_code = code;
    EXPECT_TRUE(IsTimingKey(2044));
    EXPECT_EQ(TimingText(2044, channel), u"   38");
    EXPECT_EQ(TimingText(2044, 1 - channel), u"");
  }
  EXPECT_FALSE(IsTimingKey(1978));
  EXPECT_FALSE(IsTimingKey(2106));
}

TEST_F(MemoryControllerTest, TheFirstFamilyHasSpecialAndIndexedFields) {
  family_code = 1;
  hardware.registers = {{0xF80C2048, 1}, {0xF80C2094, 1 << 20}, {0xF80C22A0, 7 << 16 | 5}, {0xF80C209C, 49}};
  EXPECT_TRUE(IsTimingKey(2112));
  EXPECT_EQ(TimingText(2106, kChannelA), u"    2");
  EXPECT_EQ(TimingText(2050, kChannelA), u"    5");
  EXPECT_EQ(TimingText(2050, kChannelB), u"    7");
  EXPECT_EQ(hardware.registers[0xF80C110C], 1U);
  EXPECT_EQ(TimingText(2112, kChannelA), u"    0") << "the controller never answers";
  hardware.on_access = [&](auto&) { hardware.registers[0xF80C2098] |= 1U << 31; };
  EXPECT_EQ(TimingText(2112, kChannelA), u" 53.3");
}

TEST_F(MemoryControllerTest, TheProtocolNamesTheMemoryAndRefusesAChannelItLacks) {
  family_code = 4;
  ASSERT_EQ(InstallMemoryController(), Status::kSuccess);
  const auto* controller = FindProtocol<efi::MemoryControllerProtocol>();
  ASSERT_TRUE(controller);
  EXPECT_STREQ(controller->memory_kind, "DDR4");
  std::array<char16_t, efi::MemoryControllerProtocol::kLongestTiming> text{};
  text.fill(u'x');
  EXPECT_EQ(controller->ReadTiming(2044, kChannelA, text.data()), Status::kSuccess);
  EXPECT_EQ(std::u16string_view{text.data()}, u"    0");
  EXPECT_EQ(controller->ReadTiming(2044, efi::MemoryControllerProtocol::kChannelCount, text.data()),
            Status::kInvalidParameter);
}

}  // namespace
}  // namespace velk::board
