/*
 * Checks a picture cache by asking it for pictures by file name, by package and id, and from
 * memory, and by telling from the width which picture came back. The fixture's drive holds a
 * placeholder 9 pixels wide, so that width means a failed load unless a test replaces the file.
 * Two callbacks act as the board's image provider and log the frame index of each call in one
 * shared list, which shows what was asked for and how often.
 */
#include "gui/framework/images/image_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/text.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"
#include "support/screenshot.h"
#include "uefi/board/image_provider.h"

namespace velk::gui {
namespace {

constexpr Guid kFirstGuid = "11111111-1111-1111-1111-111111111111"_guid;
constexpr Guid kSecondGuid = "22222222-2222-2222-2222-222222222222"_guid;
constexpr int kPlaceholderWidth = 9;
constexpr uint16_t kIdWithoutData = 13;
// Differs from the frame numbers that the cache is expected to ask for (-1, 0 and 29), so the log
// tells a ReadImage call from a ReadFrame call.
constexpr int32_t kNoFrame = 1000;

// The tests tell pictures apart by their width.
std::vector<std::byte> Png(int width) { return test::EncodePng(*graphics::Bitmap::Create(width, 1)); }

std::vector<int32_t> frames_asked_for;

Status EFIAPI ReadFrame(const Guid*, uint16_t id, int32_t, int32_t index, const void** data, size_t* size) {
  // Static, because the caller gets a pointer into it that must outlive this call.
  static const std::vector<std::byte> picture = Png(2);
  // The id without data still reports success and a size, so the null pointer is the one sign of
  // failure.
  frames_asked_for.push_back(index);
  *data = id == kIdWithoutData ? nullptr : picture.data();
  *size = picture.size();
  return Status::kSuccess;
}

Status EFIAPI ReadImage(const Guid* package, uint16_t id, const void** data, size_t* size) {
  return ReadFrame(package, id, 0, kNoFrame, data, size);
}

class ImageCacheTest : public testing::Test {
 protected:
  ImageCacheTest() { drive_.PutFile(u"invalid.png", Png(kPlaceholderWidth)); }

  sim::Firmware firmware_;
  sim::Drive drive_;
};

TEST_F(ImageCacheTest, KeepsPicturesButNotFailures) {
  CImageCache cache;
  EXPECT_EQ(cache.GetByName("file://a.png")->width(), kPlaceholderWidth);
  drive_.PutFile(u"a.png", Png(3));
  const RefPtr<Image> image = cache.GetByName("file://a.png");
  EXPECT_EQ(image->width(), 3);
  drive_.PutFile(u"a.png", Png(4));
  EXPECT_EQ(cache.GetByName("file://a.png"), image);

  // This file exists, yet the placeholder comes back: the name is too long, at 7 + 249 = 256
  // characters with its prefix.
  const std::string long_name(249, 'n');
  drive_.PutFile(Widen(long_name), Png(3));
  EXPECT_EQ(cache.GetByName("file://" + long_name)->width(), kPlaceholderWidth);
}

// The driver makes its cache at its entry, before the drives are there.
TEST_F(ImageCacheTest, ThePlaceholderIsReadAtTheFirstFailureAndTheNewestCacheIsInUse) {
  CImageCache older;
  CImageCache cache;
  EXPECT_EQ(&GetImageCache(), &cache);
  // Replaced after the caches were made but before a lookup fails, so a width of 10 proves the
  // late read. Changing the file back has no effect, because the placeholder is then kept.
  drive_.PutFile(u"invalid.png", Png(kPlaceholderWidth + 1));
  EXPECT_EQ(cache.GetByName("file://a.png")->width(), kPlaceholderWidth + 1);
  drive_.PutFile(u"invalid.png", Png(kPlaceholderWidth));
  EXPECT_EQ(cache.GetByName("file://a.png")->width(), kPlaceholderWidth + 1);
}

TEST_F(ImageCacheTest, ADamagedPlaceholderIsNoPicture) {
  drive_.PutFile(u"invalid.png", Bytes{Png(3)}.first(45));
  EXPECT_FALSE(CImageCache{}.GetById(kFirstGuid, 1));
}

TEST_F(ImageCacheTest, AsksTheBoardOnceForEachIdWhateverThePackage) {
  efi::ImageProviderProtocol provider{.ReadImage = ReadImage, .ReadFrame = ReadFrame};
  ASSERT_TRUE(InstallProtocol(provider));
  CImageCache cache;
  for (const uint16_t id : {2383, 2384, 2385, 2414, 2415, 2444, 2445}) {
    EXPECT_EQ(cache.GetById(kFirstGuid, id)->width(), 2);
    EXPECT_EQ(cache.GetById(kSecondGuid, id), cache.GetById(kFirstGuid, id));
  }
  // Ids 2385 to 2414 run from frame 0 to frame 29, and so do 2415 to 2444; 2384 gives -1, and the
  // ids on either side are plain images. Three lookups leave one entry for each id.
  EXPECT_THAT(frames_asked_for, testing::ElementsAre(kNoFrame, -1, 0, 29, 0, 29, kNoFrame));
  EXPECT_EQ(cache.GetById(kFirstGuid, kIdWithoutData)->width(), kPlaceholderWidth);
}

TEST_F(ImageCacheTest, IdZeroNamesAFirmwareFile) {
  firmware_.volume.AddSection(kFirstGuid, efi::SectionType::kRaw, Png(5));
  CImageCache cache;
  EXPECT_EQ(cache.GetById(kFirstGuid, 0)->width(), 5);
  EXPECT_EQ(cache.GetById(kSecondGuid, 0)->width(), kPlaceholderWidth);
}

TEST_F(ImageCacheTest, CopiesPixelsFromMemoryAndKeepsAReplacedImageAlive) {
  CImageCache cache;
  std::array<graphics::Colour, 3> colours{0xFF112233, 0xFF445566, 0xFF778899};
  const RefPtr<Image> first = cache.GetFromMemory(BytesOf(colours), 2, 1, kFirstGuid);
  colours = {};
  EXPECT_NE(cache.GetFromMemory(BytesOf(colours), 2, 1, kFirstGuid), first);
  EXPECT_THAT(first->bitmap().pixels(), testing::ElementsAre(0xFF112233, 0xFF445566));

  // Four pixels are wanted where the array has three; then a side is zero; then -1 times -1 gives
  // a plausible 1, so the sides must be checked and not just their product.
  for (const auto [width, height] : {std::pair{2, 2}, {0, 1}, {-1, -1}}) {
    EXPECT_EQ(cache.GetFromMemory(BytesOf(colours), width, height, kFirstGuid)->width(), kPlaceholderWidth);
  }
}

}  // namespace
}  // namespace velk::gui
