#include "update/capsule_lookup.h"

#include <gtest/gtest.h>

#include "platform/firmware.h"
#include "platform/variables.h"
#include "support/firmware_image.h"
#include "uefi/hob.h"

namespace velk::update {
namespace {

using test::ByteVector;

constexpr Guid kDefaultOuter = "CE29D7B2-7335-5E0D-8A9F-99518D753BBF"_guid;
constexpr Guid kChosenOuter = "3A6E9C12-5B7D-4F80-9E21-6C4D8B0A1F35"_guid;
constexpr VariableId kOuterGuidVariable{u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};

ByteVector Wrapped(const Guid& outer, Bytes inner, uint32_t header_size = sizeof(efi::CapsuleHeader)) {
  const efi::CapsuleHeader header{outer, header_size, 0, static_cast<uint32_t>(header_size + inner.size())};
  ByteVector capsule = test::Join({BytesOf(header)});
  capsule.resize(std::max<size_t>(header_size, capsule.size()));
  return test::Join({capsule, inner});
}

class CapsuleLookupTest : public ::testing::Test {
 protected:
  std::optional<Bytes> Found() { return FindFirmwareCapsule(); }

  sim::Firmware firmware;
  const ByteVector image = test::Capsule(test::Volume({}));
};

TEST_F(CapsuleLookupTest, FindsABareFirmwareCapsule) {
  EXPECT_FALSE(Found()) << "no capsule handed over";
  firmware.tables.AddCapsule(image);
  ASSERT_TRUE(Found());
  EXPECT_EQ(Found()->data(), image.data());
  EXPECT_EQ(Found()->size(), image.size());
}

TEST_F(CapsuleLookupTest, UnwrapsTheOuterCapsuleThatItsVariableNames) {
  const ByteVector wrapped = Wrapped(kDefaultOuter, image);
  firmware.tables.AddCapsule(wrapped);
  ASSERT_TRUE(Found());
  EXPECT_EQ(Found()->data(), wrapped.data() + sizeof(efi::CapsuleHeader));
  EXPECT_EQ(Found()->size(), image.size());

  const ByteVector bare = image;
  const ByteVector chosen = Wrapped(kChosenOuter, image, 64);
  firmware.tables.AddCapsule(chosen);
  ASSERT_EQ(WriteVariable(kOuterGuidVariable, 0x07, BytesOf(kChosenOuter)), Status::kSuccess);
  EXPECT_EQ(Found()->data(), chosen.data() + 64) << "the default one is no longer unwrapped";
  firmware.tables.AddCapsule(bare);
  EXPECT_EQ(Found()->data(), chosen.data() + 64) << "the first block that carries one";
}

TEST_F(CapsuleLookupTest, PassesOverCapsulesThatDoNotFitTheirBlock) {
  ByteVector oversized = image;
  oversized.resize(image.size() + 100);
  const ByteVector claims_more = test::Join({image});
  const ByteVector outer_too_long = Wrapped(kDefaultOuter, image, 0x10000);
  const ByteVector short_inner = Wrapped(kDefaultOuter, ByteVector(20));
  firmware.tables.AddCapsule(Bytes{claims_more}.first(claims_more.size() - 1));
  firmware.tables.AddCapsule(Bytes{outer_too_long}.first(100));
  firmware.tables.AddCapsule(short_inner);
  firmware.tables.AddCapsule(oversized);
  ASSERT_TRUE(Found());
  EXPECT_EQ(Found()->data(), oversized.data());
  EXPECT_EQ(Found()->size(), image.size()) << "the capsule's own size, not its block's";
}

TEST_F(CapsuleLookupTest, StopsAtABlockOfLengthZero) {
  struct {
    efi::HobHeader first{efi::HobType::kGuidExtension, 0, 0};
    efi::CapsuleHob capsule{};
    efi::HobHeader end{efi::HobType::kEndOfList, sizeof(efi::HobHeader), 0};
  } list;
  list.capsule = {.header = {efi::HobType::kUefiCapsule, sizeof(efi::CapsuleHob), 0},
                  .base = reinterpret_cast<efi::PhysicalAddress>(image.data()),
                  .length = image.size()};
  ASSERT_EQ(velk::BootServices().InstallConfigurationTable(&efi::kHobListGuid, &list), Status::kSuccess);
  EXPECT_FALSE(Found());
  list.first.length = sizeof(efi::HobHeader);
  EXPECT_TRUE(Found());
}

}  // namespace
}  // namespace velk::update
