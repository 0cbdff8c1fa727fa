#include "boot/board_hooks/logo_screen_hooks.h"

#include <algorithm>

#include "boot/display/startup_prompt.h"
#include "boot/item_control.h"
#include "boot/startup.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/firmware_volume.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"

namespace velk::boot {
namespace {

constexpr Guid kPostScreenDoneGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
constexpr size_t kPromptCells = 50;
constexpr size_t kBmpHeaderSize = 54;

bool IsPromptSwitchedOff() { return ReadItemControl(BoardItem::kStartupPrompt) == 0; }

void EFIAPI OnKeyboardArrived(efi::Event, void* context) {
  static_cast<Startup*>(context)->keyboard_watch.Close();
  Ignore(SignalFirmwareGroup(kPostScreenDoneGroup), "nobody waits for this signal; listeners only learn later");
}

}  // namespace

void HidePostPrompt() {
  if (IsPromptSwitchedOff() && !IsUhdScreen()) DrawPromptLine(std::u16string(kPromptCells, u' '));
}

void HideUhdPostPrompt() {
  if (!IsPromptSwitchedOff() || !IsUhdScreen()) return;
  Buffer file = ReadFirmwareVolumeFile(kPromptImageFile).value_or({});
  if (file.size() <= kBmpHeaderSize) return;
  std::ranges::fill(file.bytes().subspan(kBmpHeaderSize), std::byte{0});
  DrawPromptImage(file);
}

void HandleResetRequest() {
  auto* request = FindProtocol<efi::ResetRequestProtocol>();
  if (!request || std::exchange(request->pending, 0) == 0) return;
  RuntimeServices().ResetSystem(efi::ResetType{request->reset_type}, Status::kSuccess, 0, nullptr);
  for (;;) Stall(Seconds(1));
}

void SignalPostScreenDone(Startup& startup) {
  if (SystemTable().con_in) {
    Ignore(SignalFirmwareGroup(kPostScreenDoneGroup), "nobody waits for this signal; listeners only learn later");
    return;
  }
  if (std::exchange(startup.has_waited_for_keyboard, true)) return;
  startup.keyboard_watch =
      Event::WatchProtocol(efi::SimpleTextInputProtocol::kGuid, OnKeyboardArrived, &startup).value_or({});
}

}  // namespace velk::boot
