// The PPPoE framing alone: which frames and tags are read, and how far a discovery payload may grow.
#include "update/net/pppoe_frame.h"

#include <gtest/gtest.h>

namespace velk::update::pppoe {
namespace {

using Bytes8 = std::vector<uint8_t>;

Bytes AsBytes(const Bytes8& bytes) { return BytesAt(bytes.data(), bytes.size()); }

// Addresses, EtherType, VER/TYPE, CODE, SESSION_ID, then `length` and `payload`.
Bytes8 FrameWith(uint8_t version, uint16_t length, Bytes8 payload) {
  Bytes8 frame(12, 0xAA);
  frame.insert(frame.end(),
               {0x88, 0x63, version, 0x07, 0, 0, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

TEST(PppoeFrame, OnlyAWholeHeaderOfThisVersionWithinWhatArrivedIsRead) {
  const struct {
    const char* name;
    Bytes8 frame;
    bool read;
  } kCases[] = {
      {"exact", FrameWith(0x11, 2, {1, 2}), true},
      {"with padding after it", FrameWith(0x11, 1, {1, 2, 3}), true},
      {"a length past the end", FrameWith(0x11, 3, {1, 2}), false},
      {"another version", FrameWith(0x12, 0, {}), false},
      {"shorter than the headers", Bytes8(19, 0), false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    const auto frame = ReadFrame(AsBytes(test.frame));
    EXPECT_EQ(frame.ok(), test.read);
    if (frame) EXPECT_EQ(frame->payload.size(), size_t{test.frame[19]});
  }
}

TEST(PppoeFrame, TagsEndAtEndOfListAndMayNotRunPastThePayload) {
  const auto tags = ReadTags(AsBytes({0x01, 0x01, 0, 2, 'a', 'b', 0, 0, 0, 0, 0x01, 0x03, 0, 9}));
  ASSERT_TRUE(tags.ok());
  ASSERT_EQ(tags->size(), 1u);
  EXPECT_EQ(tags->front().type, 0x0101);
  EXPECT_EQ(tags->front().value.size(), 2u);
  EXPECT_FALSE(ReadTags(AsBytes({0x01, 0x03, 0, 5, 1, 2})).ok());
  EXPECT_FALSE(ReadTags(AsBytes({0, 0, 0, 1, 7})).ok());
  EXPECT_FALSE(ReadTags(AsBytes({0x01, 0x03, 0})).ok());
}

TEST(PppoeFrame, ATagThatWouldPassTheLimitIsLeftOut) {
  TagList tags;
  const std::vector<std::byte> value(kLongestTags - 2 * 4 - 1);
  EXPECT_EQ(tags.Add(TagType::kAcCookie, value), Status::kSuccess);
  EXPECT_EQ(tags.Add(TagType::kHostUniq, std::vector<std::byte>(1)), Status::kSuccess);
  EXPECT_EQ(tags.bytes().size(), kLongestTags);
  EXPECT_EQ(tags.Add(TagType::kEndOfList, {}), Status::kAborted);
  EXPECT_EQ(tags.bytes().size(), kLongestTags);
}

}  // namespace
}  // namespace velk::update::pppoe
