// Checking a firmware image and writing it with the flash driver that the image carries.
//
// Nothing of a new image runs before the running firmware has accepted it: the flash service that was installed when
// the update was first entered checks the caller's whole file, and only then is the image's own driver loaded. The
// pages around an update call, in this order: `FLASH_LoadFlashDriver`, `LocateFlashService`, `FLASH_VerifyImage`,
// `ReadFlashInfo` (to show and ask), `FLASH_WriteImage`, then `FinishFlashUpdate`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/bytes.h"
#include "platform/events.h"
#include "uefi/board/flash.h"

namespace velk::update {

// Error codes with this bit as well are for vendors to define.
inline constexpr uint64_t kVendorErrorBit = uint64_t{1} << 62;

// The failures of `FLASH_LoadFlashDriver` that a caller tells apart. Any other failure is the firmware's answer to
// loading or starting the driver, and says as much as `kNoFlashDriver` to the user.
// The file holds no flash driver ("Selected file is not a UEFI BIOS!").
inline constexpr Status kNoFlashDriver = Status::kNotFound;
// The running firmware did not accept the file, or its layout hides what would be loaded ("Selected file is not a
// proper BIOS!"; at a capsule boot "Update failed!"). Nothing of the file was loaded.
// A code of our own, in the range of errors that firmware leaves to vendors, so that no answer of LoadImage or
// StartImage reads as it.
inline constexpr Status kImageRefused = static_cast<Status>(efi::kErrorBit | kVendorErrorBit | 1);

// The failures of `FLASH_WriteImage`, besides `kImageRefused` for a flash service without its record.
// No flash service is installed; the error text says "Updating failed!".
inline constexpr Status kNoFlashService = Status::kNotFound;
// The driver's `Flash` failed; the error text is the driver's.
inline constexpr Status kWriteFailed = Status::kUnsupported;

// The largest file that the update reads. No flash part of a board of this kind comes near it, so a larger file is no
// image of ours and is refused before it is read.
inline constexpr size_t kLargestImageFile = 64 * 1024 * 1024;

// What lives as long as the driver: the running firmware's flash service.
class FlashUpdateState {
 public:
  // The first call finds the running firmware's flash service and keeps it for good; later calls change nothing, so
  // a service that a loaded image installs is never taken for the running one.
  void KeepRunningFlash();
  // Null when the running firmware has none.
  efi::VelkFlashProtocol* running_flash() const { return running_flash_; }

 private:
  bool kept_ = false;
  efi::VelkFlashProtocol* running_flash_ = nullptr;
};

// Finds the flash driver in the file, has the running firmware check the whole file, and only on its consent loads
// and starts the driver, which then replaces every installed flash service. The file is the caller's buffer as read,
// capsule header included.
Status FLASH_LoadFlashDriver(FlashUpdateState& state, Bytes file);

// Whether the running firmware vouches for the file as it stands, without loading anything of it: false for a file
// whose stored length is not its own, and when the running firmware has no flash service.
bool RunningFirmwareAccepts(const FlashUpdateState& state, Bytes file);

// The flash service installed now: after a load, the new driver's.
Result<efi::VelkFlashProtocol*> LocateFlashService();

// Has the loaded driver check that the file suits this board. Answers `located` when it does, kUnsupported when it
// does not, and `kImageRefused` for a service that could not write it: one without its record, its option or
// progress word, or `Flash`.
Status FLASH_VerifyImage(Bytes file, Status located, efi::VelkFlashProtocol* flash);

// The texts of a flash service's record. A missing text is empty; each is cut to `kLongestText` characters.
struct FlashImageInfo {
  static constexpr size_t kLongestText = 64;

  std::string version_part1;
  std::string version_part2;
  std::string release_date;
  std::string model_name;
};
FlashImageInfo ReadFlashInfo(const efi::VelkFlashProtocol& flash);

// What the page shows while the image is written. Both are called from inside the write, where input is locked:
// a pass of the loop that they run only paints.
struct FlashProgress {
  // "Processing...": the status text, the help box removed, the progress bar shown, one pass.
  std::function<void()> show_processing;
  // `done` of `total`, where a total of 0 counts as complete; then one pass.
  std::function<void(uint32_t done, uint32_t total)> show_progress;
};

// The longest error text that a write gives back.
inline constexpr size_t kLongestErrorText = 256;

// Locks console input for good and writes the file with the flash service installed now. On failure `error_text`
// holds what to show.
Status FLASH_WriteImage(Bytes file, std::string& error_text, const FlashProgress& progress);

// After a successful write: a reset in 5 seconds, console input locked and flushed, `show_done` ("Update
// successfully! System will be reset!"), then the reset.
[[noreturn]] void FinishFlashUpdate(const std::function<void()>& show_done);

}  // namespace velk::update
