/*
 * Turns the screen into a BMP file in memory and writes it to a USB drive that the user picks.
 * `CaptureScreenToDrive` encodes the picture first and only then looks for drives and opens the
 * dialog; `SavePicture` names the file after the clock, writes it and tells how that went. A flag
 * kept with the current `SetupRun` keeps a second capture from starting inside the first.
 */
#include "gui/frontend/drives/screen_capture.h"

#include "base/format.h"
#include "base/scope.h"
#include "engine/hii_strings.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/drives/drive_dialog.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/file_system_list.h"
#include "platform/firmware.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
// Four bytes a pixel make every row a multiple of four bytes, as BMP demands, so rows need no
// padding.
constexpr uint16_t kBitsPerPixel = 32;

// Written to the file byte for byte. Unpacked, two bytes of padding would follow `signature` and
// the size would be 56 instead of 54.
struct [[gnu::packed]] BmpHeader {
  uint16_t signature = kBmpSignature;
  uint32_t file_size;
  uint32_t reserved = 0;
  uint32_t pixel_offset = sizeof(BmpHeader);
  uint32_t info_size = 40;
  int32_t width;
  // Positive: the rows go from the bottom up.
  int32_t height;
  uint16_t planes = 1;
  uint16_t bits_per_pixel = kBitsPerPixel;
  uint32_t compression = 0;
  uint32_t pixel_size;
  int32_t horizontal_resolution = 0;
  int32_t vertical_resolution = 0;
  uint32_t colours_used = 0;
  uint32_t important_colours = 0;
};
static_assert(sizeof(BmpHeader) == 54);

constexpr uint16_t kFirstYear = 2000;

// Only one capture at a time: F12 on the drive dialog, or on the notice that ends a capture, does nothing.
struct Capture {
  bool under_way = false;
};

// On "fs0:\", 30 July 2019 at 14:05:09 gives "fs0:\190730140509.BMP".
std::u16string FileName(const std::u16string& volume, const efi::Time& time) {
  return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", volume, time.year - kFirstYear, time.month, time.day, time.hour,
                time.minute, time.second);
}

void Fail(efi::StringId reason) { ShowMessageBoxById(strings::kCaptureFailed, reason); }

// A drive that refuses every write says so; any other drive that cannot take the file is taken to be full.
efi::StringId WhyNotSaved(Status status, efi::StringId otherwise) {
  return status == Status::kWriteProtected ? strings::kDriveWriteProtected : otherwise;
}

void SavePicture(const FileSystemList& drives, size_t volume, Bytes picture) {
  // When the time cannot be read, the name starts with 000101, for the first day of 2000.
  const efi::Time time = GetTime().value_or(efi::Time{.year = kFirstYear, .month = 1, .day = 1});
  const std::u16string name = FileName(drives.VolumeName(volume), time);
  Result<OpenFile> file = drives.Open(name, kFileModeCreateNew);
  if (!file) return Fail(WhyNotSaved(file.status(), strings::kDriveFormatUnsupported));
  if (const Status saved = SaveWholeFile(*std::move(file), picture); Failed(saved))
    return Fail(WhyNotSaved(saved, strings::kDriveOutOfResources));
  ShowMessageBox(strings::kCaptureSaved, Format(u"%s %s", engine::EngineText(strings::kImageSavedIn), name));
}

}  // namespace

Result<Buffer> EncodeScreenBmp(const graphics::Bitmap& picture) {
  const size_t pixel_size = picture.pixels().size_bytes();
  const BmpHeader header{.file_size = static_cast<uint32_t>(sizeof(BmpHeader) + pixel_size),
                         .width = picture.width(),
                         .height = picture.height(),
                         .pixel_size = static_cast<uint32_t>(pixel_size)};
  Buffer file = TRY(Buffer::Allocate(sizeof header + pixel_size));
  MutableBytes rest = file.bytes().subspan(CopyBytes(file.bytes(), BytesOf(header)));
  // A picture of three rows is copied as rows 2, 1, 0. `rest` loses what was just copied, so each
  // row lands right behind the one before.
  for (int y = picture.height() - 1; y >= 0; --y) rest = rest.subspan(CopyBytes(rest, std::as_bytes(picture.Row(y))));
  return file;
}

void CaptureScreenToDrive() {
  Capture& capture = SetupRun::Current().Get<Capture>();
  if (capture.under_way) return;
  // Puts the flag back on every way out, the early returns included.
  const ScopedValue under_way{capture.under_way, true};
  // Taken before anything of the capture shows.
  const Result<Buffer> picture = EncodeScreenBmp(gui::GetScreenSurface().GetBitmap());
  const Result<FileSystemList> drives = FileSystemList::Find();
  if (!drives || drives->usb_count() == 0) return Fail(strings::kCaptureNeedsDrive);
  if (!picture) return Fail(strings::kDriveOutOfResources);
  if (const std::optional<size_t> chosen = ChooseUsbDrive(*drives, strings::kChooseUsbDrive))
    SavePicture(*drives, drives->UsbVolume(*chosen), picture->bytes());
}

}  // namespace velk::frontend
