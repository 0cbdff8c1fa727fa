#include "update/flash_update.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/scope.h"
#include "gui/framework/loop/gui_context.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/board/console_control.h"
#include "update/image_walk.h"

namespace velk::update {
namespace {

using efi::VelkFlashInfo;
using efi::VelkFlashProtocol;

// Without a flash service of the running firmware, the platform's own image check must be on.
constexpr VariableId kSecureBoot{u"SecureBoot"};
constexpr uint8_t kSecureBootOn = 1;

// The password with which console input is locked for the write: a setting of the build.
constexpr const char16_t* kInputLockPassword = u"" VELK_INPUT_LOCK_PASSWORD;

constexpr Duration kSettleAfterWrite = Milliseconds(500);
constexpr Duration kResetDelay = Seconds(5);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

constexpr std::string_view kNoFlashServiceText = "Updating failed!";

void EFIAPI IgnoreProgress() {}

// The pointer that the service's packed record holds at `offset`, or null.
template <typename T>
T* RecordPointer(const VelkFlashProtocol& flash, size_t offset) {
  if (!flash.Info) return nullptr;
  T* pointer = nullptr;
  std::memcpy(static_cast<void*>(&pointer), flash.Info + offset, sizeof(pointer));
  return pointer;
}

std::string RecordText(const VelkFlashProtocol& flash, size_t offset, size_t longest) {
  const char* text = RecordPointer<const char>(flash, offset);
  if (!text) return {};
  return {text, static_cast<size_t>(std::find(text, text + longest, '\0') - text)};
}

// What a write needs of the service besides `Verify`: its option word, its progress word and `Flash`.
bool CanWrite(const VelkFlashProtocol& flash) {
  return RecordPointer<uint32_t>(flash, VelkFlashInfo::kOptionWord) &&
         RecordPointer<const uint32_t>(flash, VelkFlashInfo::kProgressWord) && flash.Flash;
}

// Sets the option word and calls `Verify`; false when the service lacks its option word or refuses the file.
bool Verifies(const VelkFlashProtocol& flash, Bytes file) {
  auto* option = RecordPointer<uint32_t>(flash, VelkFlashInfo::kOptionWord);
  if (!option || !flash.Verify) return false;
  *option = VelkFlashProtocol::kOptionWord;
  return flash.Verify(file.data(), IgnoreProgress, VelkFlashProtocol::kCallArgument) == 0;
}

// The running firmware vouches for the file, or, when it has no flash service, leaves it to its own image check.
Status CheckWithRunningFirmware(const FlashUpdateState& state, Bytes file) {
  if (const VelkFlashProtocol* running = state.running_flash())
    return Verifies(*running, file) ? Status::kSuccess : kImageRefused;
  return ReadVariableAs<uint8_t>(kSecureBoot).value_or(0) == kSecureBootOn ? Status::kSuccess : kImageRefused;
}

// The flash services that were installed before a new driver starts, taken away so that it installs the only one.
class WithdrawnServices {
 public:
  void WithdrawAll() {
    for (const efi::Handle handle : HandlesWith(VelkFlashProtocol::kGuid)) {
      const auto interface = HandleInterface(handle, VelkFlashProtocol::kGuid);
      if (interface && Succeeded(UninstallInterface(VelkFlashProtocol::kGuid, *interface, handle)))
        withdrawn_.push_back({handle, *interface});
    }
  }

  // A handle that lost its last protocol is gone, so such a service comes back on a new one.
  void PutBack() {
    for (const auto& [handle, interface] : withdrawn_) {
      if (InstallInterface(VelkFlashProtocol::kGuid, interface, handle)) continue;
      Ignore(InstallInterface(VelkFlashProtocol::kGuid, interface),
             "a service that cannot be put back leaves the update to say that none is there");
    }
    withdrawn_.clear();
  }

 private:
  std::vector<std::pair<efi::Handle, void*>> withdrawn_;
};

// A driver's exit code is its own: one that happens to read as our refusal is still a failure to start it.
Status AsFirmwareFailure(Status status) { return status == kImageRefused ? Status::kLoadError : status; }

Status LoadAndStart(Bytes driver) {
  efi::Handle image = nullptr;
  const Status loaded = BootServices().LoadImage(false, ImageHandle(), nullptr, driver.data(), driver.size(), &image);
  if (Failed(loaded)) {
    if (image) Ignore(BootServices().UnloadImage(image), "nothing more can be done about a release that fails");
    return AsFirmwareFailure(loaded);
  }
  WithdrawnServices withdrawn;
  withdrawn.WithdrawAll();
  const Status started = BootServices().StartImage(image, nullptr, nullptr);
  if (Failed(started)) withdrawn.PutBack();
  return AsFirmwareFailure(started);
}

void LockConsoleInput() {
  auto* control = FindProtocol<efi::ConsoleControlProtocol>();
  if (control && control->LockStdIn)
    Ignore(control->LockStdIn(control, kInputLockPassword), "input that stays unlocked is still flushed");
}

void ResetConsoleInput(bool extended) {
  if (auto* input = SystemTable().con_in)
    Ignore(input->Reset(input, extended), "keys typed before the write are then read after it");
}

// The write in progress, for `FLASH_ProgressNotify`, which the driver calls without a context.
struct ActiveWrite {
  const uint32_t* progress_word;
  uint32_t total;
  const FlashProgress* progress;
};
const ActiveWrite*
    active_write =  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): set only while Flash runs
    nullptr;

void EFIAPI FLASH_ProgressNotify() {
  if (!active_write) return;
  const uint32_t done = active_write->total - *active_write->progress_word;
  if (done > active_write->total || !active_write->progress->show_progress) return;
  active_write->progress->show_progress(done, active_write->total);
}

// Calls `Flash` with input kept from the page, and tells the progress callback where to look.
int32_t RunFlash(const VelkFlashProtocol& flash, Bytes file, const ActiveWrite& write) {
  gui::CGuiContext& gui = gui::GetGuiContext();
  const bool was_locked = gui.IsInputLocked();
  gui.LockInput(true);
  active_write = &write;
  const ScopeExit restore{[&gui, was_locked] {
    active_write = nullptr;
    gui.LockInput(was_locked);
  }};
  return flash.Flash(file.data(), FLASH_ProgressNotify, VelkFlashProtocol::kCallArgument);
}

void EFIAPI FLASH_ResetNotify(efi::Event /*event*/, void* /*context*/) {
  RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
}

}  // namespace

void FlashUpdateState::KeepRunningFlash() {
  if (std::exchange(kept_, true)) return;
  running_flash_ = FindProtocol<VelkFlashProtocol>();
}

Status FLASH_LoadFlashDriver(FlashUpdateState& state, Bytes file) {
  const CapsuleLayout layout = ReadCapsuleLayout(file);
  ImageWalk walk;
  const auto driver = walk.FindFileSection(layout.image, efi::kFlashDriverFileGuid, efi::SectionType::kPe32);
  if (!driver) return kNoFlashDriver;
  if (layout.stored_length_differs) return kImageRefused;
  TRY(CheckWithRunningFirmware(state, file));
  return LoadAndStart(driver->data);
}

bool RunningFirmwareAccepts(const FlashUpdateState& state, Bytes file) {
  if (ReadCapsuleLayout(file).stored_length_differs) return false;
  const VelkFlashProtocol* running = state.running_flash();
  return running && Verifies(*running, file);
}

Result<VelkFlashProtocol*> LocateFlashService() { return LocateProtocol<VelkFlashProtocol>(); }

Status FLASH_VerifyImage(Bytes file, Status located, VelkFlashProtocol* flash) {
  if (Failed(located) || !flash) return Failed(located) ? located : kImageRefused;
  if (!CanWrite(*flash)) return kImageRefused;
  return Verifies(*flash, file) ? located : Status::kUnsupported;
}

FlashImageInfo ReadFlashInfo(const VelkFlashProtocol& flash) {
  constexpr size_t kLongest = FlashImageInfo::kLongestText;
  return {.version_part1 = RecordText(flash, VelkFlashInfo::kVersionPart1, kLongest),
          .version_part2 = RecordText(flash, VelkFlashInfo::kVersionPart2, kLongest),
          .release_date = RecordText(flash, VelkFlashInfo::kReleaseDate, kLongest),
          .model_name = RecordText(flash, VelkFlashInfo::kModelName, kLongest)};
}

Status FLASH_WriteImage(Bytes file, std::string& error_text, const FlashProgress& progress) {
  error_text.clear();
  const auto located = LocateFlashService();
  if (!located) {
    error_text = kNoFlashServiceText;
    return kNoFlashService;
  }
  const VelkFlashProtocol& flash = **located;
  auto* option = RecordPointer<uint32_t>(flash, VelkFlashInfo::kOptionWord);
  const auto* progress_word = RecordPointer<const uint32_t>(flash, VelkFlashInfo::kProgressWord);
  if (!CanWrite(flash)) return kImageRefused;
  LockConsoleInput();
  ResetConsoleInput(false);
  if (progress.show_processing) progress.show_processing();
  const ActiveWrite write{progress_word, *progress_word, &progress};
  *option = VelkFlashProtocol::kOptionWord;
  if (RunFlash(flash, file, write) != 0) {
    error_text = RecordText(flash, VelkFlashInfo::kErrorText, kLongestErrorText);
    return kWriteFailed;
  }
  Stall(kSettleAfterWrite);
  return Status::kSuccess;
}

void FinishFlashUpdate(const std::function<void()>& show_done) {
  auto timer = Event::Create(efi::kEventTimer | efi::kEventNotifySignal, FLASH_ResetNotify, nullptr, efi::Tpl::kNotify);
  if (timer) Ignore(timer->SetTimer(efi::TimerDelay::kRelative, kResetDelay), "the reset below follows the dialog");
  LockConsoleInput();
  ResetConsoleInput(true);
  if (show_done) show_done();
  RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  for (;;) WritePort8(kPostCodePort, kResetFailedCode);
}

}  // namespace velk::update
