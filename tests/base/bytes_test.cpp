#include <gtest/gtest.h>

#include "base/buffer.h"
#include "base/byte_reader.h"
#include "base/small_bytes.h"
#include "base/text.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

TEST(ByteReader, AReadThatDoesNotFitConsumesNothing) {
  const std::array<uint8_t, 7> bytes{0x34, 0x12, 'A', 0, 'B', 0, 'C'};
  ByteReader reader{BytesOf(bytes)};
  EXPECT_EQ(*reader.Read<uint16_t>(), 0x1234);
  EXPECT_FALSE(reader.Read<uint64_t>());
  EXPECT_FALSE(reader.Take(SIZE_MAX));
  EXPECT_FALSE(reader.ReadTerminatedText());
  EXPECT_EQ(*reader.ReadTerminatedAscii(), "A");
  EXPECT_EQ(*reader.ReadBigEndian<uint16_t>(), 0x4200);
  EXPECT_EQ(reader.remaining(), 1u);
}

TEST(Buffer, RegrowingShowsZerosAndAFailedGrowthKeepsTheBytes) {
  sim::Firmware firmware;
  Buffer buffer = *Buffer::CopyOf(BytesOf(uint32_t{0x44332211}));
  ASSERT_EQ(buffer.Resize(2), Status::kSuccess);
  ASSERT_EQ(buffer.Resize(4), Status::kSuccess);
  EXPECT_EQ(LoadUnsigned(buffer), 0x2211u);

  firmware.memory.failure().FailCall(0);
  EXPECT_EQ(buffer.Append(BytesOf(uint64_t{1})), Status::kOutOfResources);
  EXPECT_EQ(buffer.Resize(SIZE_MAX), Status::kOutOfResources);
  EXPECT_TRUE(SameBytes(buffer, BytesOf(uint32_t{0x2211})));
}

// The bytes move between the object and the heap as the size crosses what fits inside.
TEST(SmallBytes, ResizingKeepsTheSharedBytesAndShowsZerosWhereverTheyLive) {
  const std::array<uint8_t, 12> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  SmallBytes bytes{BytesOf(uint16_t{0x0201})};
  bytes.resize(1);
  bytes.resize(3);
  EXPECT_TRUE(SameBytes(bytes, BytesOf(std::array<uint8_t, 3>{1, 0, 0})));
  bytes.resize(SmallBytes::kInline + 2);
  EXPECT_EQ(LoadUnsigned(Bytes{bytes}.first(sizeof(uint64_t))), 1u);

  bytes.assign_range(BytesOf(twelve));
  const SmallBytes copy = bytes;
  bytes.resize(2);
  bytes.resize(4);
  EXPECT_TRUE(SameBytes(bytes, BytesOf(std::array<uint8_t, 4>{1, 2, 0, 0})));
  EXPECT_TRUE(SameBytes(copy, BytesOf(twelve))) << "a copy owns its bytes";
  EXPECT_FALSE(copy == bytes);
}

TEST(Text, NumbersAreExactUpTo64Bits) {
  EXPECT_EQ(ParseUnsigned(u"18446744073709551615", kDecimal), UINT64_MAX);
  EXPECT_EQ(ParseUnsigned(u"fF", kHexadecimal), 255u);
  for (const auto* bad : {u"18446744073709551616", u"", u"1a", u"-1"}) EXPECT_FALSE(ParseUnsigned(bad, kDecimal));
  EXPECT_EQ(LeadingDecimal("1024\r\n"), 1024u);
  EXPECT_EQ(LeadingDecimal(" 7"), 0u) << "nothing but digits starts a number";
  EXPECT_FALSE(LeadingDecimal("18446744073709551616 bytes"));
}

TEST(Text, AFieldIsAlwaysTerminated) {
  std::array<char16_t, 3> field{u'x', u'x', u'x'};
  EXPECT_EQ(TextFromBytes(BytesOf(field)), u"xxx");
  CopyTerminated(field, u"long");
  EXPECT_EQ(TextFromBytes(BytesOf(field)), u"lo");
}

}  // namespace
}  // namespace velk
