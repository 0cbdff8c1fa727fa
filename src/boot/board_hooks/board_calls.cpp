#include "boot/board_hooks/board_calls.h"

#include "base/text.h"
#include "platform/device_path.h"
#include "platform/firmware.h"
#include "platform/open_file.h"
#include "platform/protocols.h"
#include "uefi/block_io.h"
#include "uefi/board/board_services.h"
#include "uefi/board/event_groups.h"

namespace velk::boot {
namespace {

Result<std::u16string> RequestedBootManagerPath() {
  auto* board = TRY(LocateProtocol<efi::BoardSetupProtocol>());
  efi::BootFolder folder{};
  Ignore(board->GetBootFolder(&folder), "without a folder from the board the default one is used");
  if (folder.known != 1 || !board->ShouldStartBootManager()) return Status::kNotFound;
  return u"EFI\\" + TextFromBytes(BytesOf(folder.name)) + u"\\Boot\\bootmgfw.efi";
}

Status StartFromFixedDisk(efi::Handle volume, std::u16string_view file) {
  if (TRY(HandleProtocol<efi::BlockIoProtocol>(volume))->media->removable_media) return Status::kUnsupported;
  TRY(TRY(OpenFile::OpenVolume(volume)).Open(file));
  const DevicePath path = TRY(DevicePath::OfHandle(volume)).AppendFile(file);
  efi::Handle image = nullptr;
  const Status loaded = BootServices().LoadImage(true, ImageHandle(), path.get(), nullptr, 0, &image);
  if (loaded == Status::kSecurityViolation)
    Ignore(BootServices().UnloadImage(image), "nothing more can be done about a release that fails");
  TRY(loaded);
  SignalEventGroup(efi::kImageStartsGroup);
  return BootServices().StartImage(image, nullptr, nullptr);
}

}  // namespace

void CallBoardKeyHook(efi::Event, void*) {
  if (auto* keys = FindProtocol<efi::BoardKeysProtocol>())
    Ignore(keys->Poll(keys, 0), "keys that the board does not poll are read at the next tick");
}

void CallBoardSetupHook() {
  if (auto* board = FindProtocol<efi::BoardSetupProtocol>()) board->SetupEntered();
}

void CallBoardBootHook() {
  if (auto* board = FindProtocol<efi::BoardBootProtocol>()) board->BeforeImageStarts();
}

void CallBoardBootHook2() {
  if (auto* board = FindProtocol<efi::BoardBootProtocol>()) board->AfterImageReturned();
}

void LaunchWindowsBootManager() {
  const auto file = RequestedBootManagerPath();
  if (!file) return;
  for (const efi::Handle volume : HandlesWith(efi::SimpleFileSystemProtocol::kGuid)) {
    Ignore(StartFromFixedDisk(volume, *file), "the boot goes on with the next option when this one does not start");
  }
}

}  // namespace velk::boot
