#include "board/image_provider.h"

#include <gtest/gtest.h>

#include "board/picture_package.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/board/image_provider.h"

namespace velk::board {
namespace {

constexpr uint16_t kGoodId = 7;
constexpr uint16_t kOverlongId = 8;

struct Package {
  PicturePackageHeader header{PicturePackageHeader::kSignature, 2};
  PicturePackageEntry entries[2] = {{kGoodId, offsetof(Package, picture), 4},
                                    {kOverlongId, offsetof(Package, picture), 5}};
  uint32_t picture = 0x12345678;
};

TEST(ImageProvider, ServesOnlyWhatAnOpenPackageHolds) {
  sim::Firmware firmware;
  const Guid* package = &efi::kSetupImagePackageGuid;
  firmware.volume.AddSection(*package, efi::SectionType::kRaw, BytesOf(Package{}));
  ASSERT_EQ(InstallImageProvider(), Status::kSuccess);
  const auto& provider = *FindProtocol<efi::ImageProviderProtocol>();
  const void* data = nullptr;
  size_t size = 0;

  ASSERT_EQ(provider.OpenPackage(package), Status::kSuccess);
  ASSERT_EQ(provider.ReadFrame(package, kGoodId, 28, 27, &data, &size), Status::kSuccess);
  EXPECT_EQ(LoadUnsigned(BytesAt(data, size)), Package{}.picture);
  EXPECT_TRUE(Failed(provider.ReadFrame(package, kGoodId, 28, -1, &data, &size)));
  EXPECT_TRUE(Failed(provider.ReadFrame(package, kGoodId, 28, 28, &data, &size)));
  EXPECT_TRUE(Failed(provider.ReadImage(package, kOverlongId, &data, &size)));
  EXPECT_EQ(provider.ReadImage(package, 9, &data, &size), Status::kNotFound);

  ASSERT_EQ(provider.ReleasePackage(package), Status::kSuccess);
  EXPECT_EQ(provider.ReadImage(package, kGoodId, &data, &size), Status::kNotReady);
}

}  // namespace
}  // namespace velk::board
