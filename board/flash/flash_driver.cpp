#include "board/flash/flash_driver.h"

#include <cstring>

#include "base/bytes.h"
#include "base/product.h"
#include "base/text.h"
#include "board/flash/firmware_store.h"
#include "embedded/update_public_key.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/protocols.h"
#include "uefi/board/flash.h"

namespace velk::board {
namespace {

using efi::VelkFlashInfo;

constexpr int32_t kAccepted = 0;
constexpr int32_t kRefused = 1;
// The image is written in blocks of this size, each of which takes this long on the board's part.
constexpr size_t kBlockSize = 64 * 1024;
constexpr Duration kBlockWriteTime = Milliseconds(80);
constexpr size_t kErrorTextSize = 64;

constexpr std::string_view kNotForThisBoard = "The image is not signed for this board.";
constexpr std::string_view kStoreFailed = "The flash part could not be written.";

struct FlashDriver {
  FlashRole role = FlashRole::kRunning;
  ReleaseFacts release{};
  std::array<char, kErrorTextSize> error_text{};
  uint32_t option_word = 0;
  uint32_t progress_word = 0;
  std::array<std::byte, VelkFlashInfo::kMinimumSize> info{};
  efi::VelkFlashProtocol protocol{};
};

// The protocol's calls carry no interface pointer, so they can only find their driver here. It lives for as long as
// the image that installed it, and each image has its own.
FlashDriver flash_driver;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the calls find it here

void PointAt(size_t offset, const void* target) {
  std::memcpy(flash_driver.info.data() + offset, &target, sizeof target);
}

void SetErrorText(std::string_view text) { CopyTerminated(flash_driver.error_text, text); }

uint32_t BlockCount(size_t length) { return static_cast<uint32_t>((length + kBlockSize - 1) / kBlockSize); }

// The signature first, then the model; nothing of the image runs or is believed before both hold.
Result<CheckedCapsule> CheckForThisBoard(const void* image) {
  if (!image) return Status::kInvalidParameter;
  const CheckedCapsule capsule =
      TRY(CheckSignedCapsule(static_cast<const std::byte*>(image), embedded::UpdatePublicKey()));
  if (std::string_view{capsule.facts.model.data()} != kBoardName) return Status::kUnsupported;
  return capsule;
}

int32_t EFIAPI Verify(const void* image, efi::FlashCallback /*callback*/, uint64_t /*argument*/) {
  const auto capsule = CheckForThisBoard(image);
  if (!capsule) return kRefused;
  // The running firmware's texts are what setup shows as the running release.
  if (flash_driver.role == FlashRole::kImageFile) flash_driver.release = capsule->facts;
  flash_driver.progress_word = BlockCount(capsule->length);
  return kAccepted;
}

int32_t EFIAPI Flash(const void* image, efi::FlashCallback progress, uint64_t /*argument*/) {
  const auto capsule = CheckForThisBoard(image);
  if (!capsule) {
    SetErrorText(kNotForThisBoard);
    return kRefused;
  }
  flash_driver.progress_word = BlockCount(capsule->length);
  while (flash_driver.progress_word > 0) {
    Stall(kBlockWriteTime);
    --flash_driver.progress_word;
    if (progress) progress();
  }
  if (Failed(WriteFirmwareStore(*capsule))) {
    SetErrorText(kStoreFailed);
    return kRefused;
  }
  return kAccepted;
}

void Reset(FlashRole role) {
  flash_driver = FlashDriver{.role = role, .release = role == FlashRole::kRunning ? RunningRelease() : ReleaseFacts{}};
  PointAt(VelkFlashInfo::kVersionPart1, flash_driver.release.major_version.data());
  PointAt(VelkFlashInfo::kVersionPart2, flash_driver.release.minor_version.data());
  PointAt(VelkFlashInfo::kReleaseDate, flash_driver.release.date.data());
  PointAt(VelkFlashInfo::kOptionWord, &flash_driver.option_word);
  PointAt(VelkFlashInfo::kProgressWord, &flash_driver.progress_word);
  PointAt(VelkFlashInfo::kModelName, flash_driver.release.model.data());
  PointAt(VelkFlashInfo::kErrorText, flash_driver.error_text.data());
  flash_driver.protocol = {nullptr, reinterpret_cast<const uint8_t*>(flash_driver.info.data()), Flash, Verify};
}

}  // namespace

Status InstallFlashDriver(FlashRole role) {
  Reset(role);
  if (role == FlashRole::kRunning)
    DebugPrint(u"Flash driver: the running firmware is %a%a of %a", flash_driver.release.major_version.data(),
               flash_driver.release.minor_version.data(), flash_driver.release.date.data());
  return InstallProtocol(flash_driver.protocol).status();
}

}  // namespace velk::board
