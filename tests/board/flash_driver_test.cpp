/*
 * Puts the flash protocol through capsule files from the build directory: which of them it
 * accepts, what its Info block then tells, and how a write reports its progress. The driver is
 * installed either for the running firmware or for an image file, and that role decides whose
 * release Info gives after a Verify. Verify and Flash return 0 for success.
 */
#include "board/flash/flash_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "base/bytes.h"
#include "board/flash/signed_capsule.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "support/files.h"
#include "uefi/board/flash.h"

namespace velk::board {
namespace {

using efi::VelkFlashInfo;
using efi::VelkFlashProtocol;

std::vector<std::byte> Capsule(std::string_view kind) {
  return test::ReadFile(test::BuildPath(std::string{"capsules/"}.append(kind).append(".cap")));
}

// Info is a block of bytes with pointers at given offsets. The pointer is copied out with memcpy,
// since its place in the block need not be aligned; what it points to is not copied, so a later
// read sees the driver's changes.
template <typename T>
T* InfoPointer(const VelkFlashProtocol& flash, size_t offset) {
  T* pointer = nullptr;
  std::memcpy(&pointer, flash.Info + offset, sizeof pointer);
  return pointer;
}

std::string_view InfoText(const VelkFlashProtocol& flash, size_t offset) {
  return InfoPointer<const char>(flash, offset);
}

int progress_calls = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the callback takes no context
void EFIAPI CountProgress() { ++progress_calls; }

struct FlashDriverTest : testing::Test {
  // The protocol is looked up again after each installation, so a test that installs a second role
  // goes on with the new reference.
  VelkFlashProtocol& Install(FlashRole role) {
    EXPECT_EQ(InstallFlashDriver(role), Status::kSuccess);
    return *FindProtocol<VelkFlashProtocol>();
  }

  sim::Firmware firmware;
};

TEST_F(FlashDriverTest, RefusesEveryImageThatIsNotSignedForThisBoard) {
  VelkFlashProtocol& flash = Install(FlashRole::kRunning);
  EXPECT_EQ(flash.Verify(Capsule("good").data(), nullptr, VelkFlashProtocol::kCallArgument), 0);
  for (const std::string_view kind : {"header", "driver", "payload", "other-key", "other-model", "cut"}) {
    std::vector<std::byte> file = Capsule(kind);
    // A cut file is read as far as its header says, and the update never hands over one that is shorter.
    file.resize(LoadUnsigned(BytesAt(file.data() + SignedCapsule::kLengthOffset, sizeof(uint32_t))));
    EXPECT_NE(flash.Verify(file.data(), nullptr, VelkFlashProtocol::kCallArgument), 0) << kind;
    // Flash gets the file right after Verify has refused it, and has to refuse it too.
    EXPECT_NE(flash.Flash(file.data(), CountProgress, VelkFlashProtocol::kCallArgument), 0) << kind;
    EXPECT_EQ(InfoText(flash, VelkFlashInfo::kErrorText), "The image is not signed for this board.");
  }
  std::vector<std::byte> bare = Capsule("good");
  // Without the header even the good image fails, because Verify then meets the image's own bytes
  // where the header belongs.
  bare.erase(bare.begin(), bare.begin() + SignedCapsule::kHeaderSize);
  EXPECT_NE(flash.Verify(bare.data(), nullptr, VelkFlashProtocol::kCallArgument), 0);
  EXPECT_NE(flash.Verify(nullptr, nullptr, VelkFlashProtocol::kCallArgument), 0);
}

TEST_F(FlashDriverTest, OnlyAnImagesOwnDriverTellsTheReleaseThatItVerified) {
  const std::vector<std::byte> good = Capsule("good");
  VelkFlashProtocol& running = Install(FlashRole::kRunning);
  ASSERT_EQ(running.Verify(good.data(), nullptr, VelkFlashProtocol::kCallArgument), 0);
  // The running driver accepts the file, whose second version part is 05, yet goes on telling its
  // own, 04.
  EXPECT_EQ(InfoText(running, VelkFlashInfo::kModelName), "ORLA K700M-CORE BOARD");
  EXPECT_EQ(InfoText(running, VelkFlashInfo::kVersionPart2), "04");

  VelkFlashProtocol& image = Install(FlashRole::kImageFile);
  EXPECT_EQ(InfoText(image, VelkFlashInfo::kModelName), "");
  ASSERT_EQ(image.Verify(good.data(), nullptr, VelkFlashProtocol::kCallArgument), 0);
  EXPECT_EQ(InfoText(image, VelkFlashInfo::kModelName), "ORLA K700M-CORE BOARD");
  EXPECT_EQ(InfoText(image, VelkFlashInfo::kVersionPart1), "52");
  EXPECT_EQ(InfoText(image, VelkFlashInfo::kVersionPart2), "05");
  EXPECT_EQ(InfoText(image, VelkFlashInfo::kReleaseDate), "08/14/2020");
}

TEST_F(FlashDriverTest, AWrittenImageCountsDownAndIsTheReleaseAfterTheReset) {
  const std::vector<std::byte> good = Capsule("good");
  VelkFlashProtocol& image = Install(FlashRole::kImageFile);
  ASSERT_EQ(image.Verify(good.data(), nullptr, VelkFlashProtocol::kCallArgument), 0);
  // The number is copied before the write, which counts this same word down to 0. A total of 8,
  // for example, would mean 8 calls of CountProgress.
  const uint32_t total = *InfoPointer<uint32_t>(image, VelkFlashInfo::kProgressWord);
  EXPECT_GT(total, 1U);

  // The counter outlives a test, and the test of refused images passes the same callback, so the
  // count starts afresh here.
  progress_calls = 0;
  ASSERT_EQ(image.Flash(good.data(), CountProgress, VelkFlashProtocol::kCallArgument), 0);
  EXPECT_EQ(progress_calls, static_cast<int>(total));
  EXPECT_EQ(*InfoPointer<uint32_t>(image, VelkFlashInfo::kProgressWord), 0U);

  // A new installation in the running role, on the same firmware, plays the part of the reset: the
  // second version part is now 05, from the image just written, and no Verify is needed to see it.
  VelkFlashProtocol& after_reset = Install(FlashRole::kRunning);
  EXPECT_EQ(InfoText(after_reset, VelkFlashInfo::kVersionPart2), "05");
  EXPECT_EQ(InfoText(after_reset, VelkFlashInfo::kReleaseDate), "08/14/2020");
}

}  // namespace
}  // namespace velk::board
