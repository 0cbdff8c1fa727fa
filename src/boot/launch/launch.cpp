#include "boot/launch/launch.h"

#include "base/scope.h"
#include "boot/devices/short_paths.h"
#include "boot/display/bgrt.h"
#include "boot/display/display_state.h"
#include "boot/display/graphics_mode.h"
#include "boot/display/image_placement.h"
#include "boot/launch/boot_signals.h"
#include "boot/launch/shell_watch.h"
#include "boot/legacy/bbs_priorities.h"
#include "boot/options/boot_list.h"
#include "boot/passwords/drive_list.h"
#include "boot/startup.h"
#include "engine/browser/driver_health.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/legacy_bios.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "textui/screen/text_screen.h"
#include "uefi/board/event_groups.h"
#include "uefi/board/startup_hooks.h"
#include "uefi/file_system.h"
#include "uefi/firmware_volume.h"
#include "uefi/loaded_image.h"

namespace velk::boot {
namespace {

using engine::InvokeHook;

constexpr Guid kAfterLaunchGroup = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
// Installed for as long as an entry that the user chose from a menu is being booted.
constexpr Guid kMenuBootProtocol = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

constexpr uint32_t kReadyToBootCode = 0x03051001;
constexpr uint32_t kLoadErrorCode = 0x03051002;
constexpr uint32_t kStartErrorCode = 0x03051003;

Status AnnounceBoot(Startup& startup) {
  TRY(SignalFirmwareGroup(efi::kReadyToBootGroup));
  ReportStatusCode(efi::StatusCodeType::kProgress, kReadyToBootCode);
  SecureDrivesBeforeBoot(startup.security_drives);
  return Status::kSuccess;
}

void ShowSecureBootBox() {
  constexpr std::array kButtons{strings::kOk};
  Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  textui::ClearScreenAndConsole();
  uint8_t answer = 0;
  Ignore(engine::StartupServices().StartupOptionBox(engine::EngineText(strings::kSecureBootViolation).c_str(),
                                                    engine::EngineText(strings::kSecureBootViolationText).c_str(),
                                                    nullptr, std::to_underlying(efi::BoxColorClass::kError),
                                                    efi::MSGBOX_TYPE_CUSTOM, kButtons.data(), kButtons.size(), nullptr,
                                                    0, &answer, nullptr),
         "the boot is refused whether or not the box could tell why");
}

Result<efi::Handle> ShowImageStartFailure(Result<efi::Handle> image) {
  if (image.status() != Status::kSecurityViolation && image.status() != Status::kAccessDenied) return image;
  const ScopedValue phase{*engine::StartupPhaseAddress(), engine::STARTUP_PHASE_GRAPHICAL};
  ShowSecureBootBox();
  InvalidateBgrt();
  return image;
}

void PrepareLegacyBoot() {
  InvokeHook(engine::HOOK_BEFORE_LEGACY_BOOT);
  RemoveBgrt();
}

// The boot graphics table gives the logo's place in the resolution that it was drawn in.
void PrepareImageStart(Startup& startup) {
  InvokeHook(engine::HOOK_BEFORE_EFI_BOOT);
  const Resolution logo_screen = startup.display.logo_screen_resolution;
  if (logo_screen != Resolution{} && logo_screen != GetScreenResolution())
    Ignore(SetClosestGraphicsMode(logo_screen), "the screen keeps working in the mode that it has");
  CloseShellNotifyEvents(startup);
  SignalEventGroup(efi::kImageStartsGroup);
  RegisterShellStartNotify(startup);
}

Status LaunchFast(Startup& startup, const DevicePath& path) {
  IsLegacyPath(path) ? PrepareLegacyBoot() : PrepareImageStart(startup);
  const auto* launcher = FindProtocol<efi::FastBootLauncherProtocol>();
  return launcher ? launcher->Launch() : Status::kUnsupported;
}

void LeaveGraphicsMode() {
  auto* control = ConsoleControl();
  auto mode = efi::ConsoleScreenMode::kText;
  if (control)
    Ignore(control->GetMode(control, &mode, nullptr, nullptr), "without an answer the mode is taken to be text");
  if (mode != efi::ConsoleScreenMode::kGraphics) return;
  Ignore(control->SetMode(control, efi::ConsoleScreenMode::kText), "the screen keeps working in the mode that it has");
  InvalidateBgrt();
}

Status LaunchLegacy(const DevicePath& path) {
  LeaveGraphicsMode();
  PrepareLegacyBoot();
  const Status status = LegacyBoot(path.get());
  if (status == Status::kSecurityViolation) ShowSecureBootBox();
  InvokeHook(engine::HOOK_AFTER_LEGACY_BOOT);
  return status;
}

// The volume that a path names when it names no file.
efi::Handle RemovableVolume(const DevicePath& path) {
  if (const efi::Handle volume = ExpandShortDevicePath(path)) return volume;
  const auto volume = LocateDevicePath(efi::SimpleFileSystemProtocol::kGuid, path);
  return volume && volume->remaining.empty() ? volume->handle : nullptr;
}

// A drive notices a change of media only when it is read.
Status TouchMedia(efi::Handle volume) {
  auto* drive = TRY(HandleProtocol<efi::BlockIoProtocol>(volume));
  if (!drive->media || !drive->media->media_present) return Status::kNoMedia;
  Buffer block = TRY(Buffer::Allocate(drive->media->block_size));
  return drive->ReadBlocks(drive, drive->media->media_id, 0, block.size(), block.data());
}

Result<efi::Handle> LoadWithFallbacks(const DevicePath& path) {
  auto image = ShowImageStartFailure(LoadBootImage(path));
  if (!image && Succeeded(engine::RepairBootDeviceHealth(path))) image = ShowImageStartFailure(LoadBootImage(path));
  if (image) return image;
  const efi::Handle volume = RemovableVolume(path);
  if (!volume) return Status::kNotFound;
  Ignore(TouchMedia(volume), "a medium that cannot be touched is still tried");
  return ShowImageStartFailure(LoadRemovableMediaFile(volume));
}

// The image gets a copy of its options, for it may write to them.
Status RunImage(Startup& startup, efi::Handle image, Bytes optional_data) {
  if (auto* console = SystemTable().con_out)
    Ignore(console->EnableCursor(console, false), "a cursor in the wrong state only looks untidy");
  Buffer options = TRY(Buffer::CopyOf(optional_data));
  if (auto* loaded = FindProtocol<efi::LoadedImageProtocol>(image)) {
    loaded->load_options = options.data();
    loaded->load_options_size = static_cast<uint32_t>(options.size());
  }
  startup.last_loaded_image = image;
  PrepareImageStart(startup);
  const Status status = BootServices().StartImage(image, nullptr, nullptr);
  CloseShellNotifyEvents(startup);
  InvokeHook(engine::HOOK_AFTER_EFI_BOOT);
  SignalEventGroup(kAfterLaunchGroup);
  ClearGraphicsScreen();
  return status;
}

void ResetTextConsole() {
  textui::ClearScreenAndConsole();
  if (auto* console = SystemTable().con_out)
    Ignore(console->SetAttribute(console, textui::kWhite), "the console only looks different when it refuses");
  textui::MarkWholeScreenDirty();
}

Status LaunchImage(Startup& startup, const DevicePath& path, Bytes optional_data, LaunchSource source) {
  const auto report = [source](uint32_t code, Status failure) {
    if (source == LaunchSource::kBootOption) ReportStatusCode(efi::StatusCodeType::kMajorError, code);
    return failure;
  };
  const ScopedPriority priority{efi::Tpl::kApplication};
  const auto image = LoadWithFallbacks(FindBootableBlockDevice(path).value_or(path));
  if (!image) return report(kLoadErrorCode, image.status());
  const Status status = RunImage(startup, *image, optional_data);
  Failed(status) ? ResetTextConsole() : InvalidateBgrt();
  return Failed(status) ? report(kStartErrorCode, status) : status;
}

Status LaunchNormally(Startup& startup, const DevicePath& path, Bytes optional_data, LaunchSource source) {
  engine::SetScreenSize(engine::kMaxScreenRows, engine::kMaxScreenColumns);
  return IsLegacyPath(path) ? LaunchLegacy(path) : LaunchImage(startup, path, optional_data, source);
}

Status LaunchAsCurrent(Startup& startup, const BootOptionRecord& option) {
  DebugPrint(u"Start-up: booting %s", option.variable.name);
  LogFailure(u"Storing BootCurrent", WriteVariable(kBootCurrent, efi::kVolatileRuntime, BytesOf(option.number)));
  const Status status = LaunchBootOption(startup, option.device_path, option.optional_data, LaunchSource::kBootOption);
  LogFailure(u"Deleting BootCurrent", DeleteVariable(kBootCurrent));
  return status;
}

Status LaunchFromAnyOf(Startup& startup, const Guid& volume_protocol, const DevicePath& file) {
  Status status = Status::kUnsupported;
  for (const efi::Handle volume : HandlesWith(volume_protocol)) {
    if (const auto path = DevicePath::OfHandle(volume)) {
      status = LaunchBootOption(startup, path->Append(file), {}, LaunchSource::kOther);
    }
    if (Succeeded(status)) break;
  }
  return status;
}

}  // namespace

Status LaunchBootOption(Startup& startup, const DevicePath& path, Bytes optional_data, LaunchSource source) {
  const engine::StartupPhase phase = engine::GetStartupPhase();
  engine::SetStartupPhase(engine::STARTUP_PHASE_BOOTING);
  TRY(AnnounceBoot(startup));
  const bool fast = startup.IsFastBoot();
  const Status status = fast ? LaunchFast(startup, path) : LaunchNormally(startup, path, optional_data, source);
  if (!fast) engine::SetStartupPhase(phase);
  SignalEventGroup(kAfterLaunchGroup);
  return status;
}

Status BootOptionByNumber(Startup& startup, uint16_t number, std::span<const uint16_t> rest_of_order) {
  const BootOptionRecord* option = startup.boot_options.Find(number);
  if (!option) return Status::kNotFound;
  if (!startup.IsFastBoot())
    Ignore(SetBbsPriorities(startup.boot_options, rest_of_order.empty() ? std::span{&number, 1} : rest_of_order),
           "the option is started in its stored priority when it cannot be set");
  return LaunchAsCurrent(startup, *option);
}

Status BootListEntryByIndex(Startup& startup, size_t index) {
  InvokeHook(engine::HOOK_BEFORE_BOOT_OPTION);
  if (startup.boot_options.count() == 0) return Status::kNotFound;
  const auto [option, device] = FindBootListEntry(startup.boot_options, index).value_or(BootListEntry{});
  if (!option) return Status::kOutOfResources;
  if (option->IsLegacy() && Failed(PrioritizeLegacyDevice(startup.boot_options, *option, device)))
    return Status::kUnsupported;
  const auto menu_boot = InstalledProtocol::Install(kMenuBootProtocol, nullptr);
  return LaunchAsCurrent(startup, *option);
}

Status LaunchFirmwareVolumeFile(Startup& startup, const Guid& file) {
  return LaunchFromAnyOf(startup, efi::FirmwareVolume2Protocol::kGuid, DevicePath{}.AppendFirmwareFile(file));
}

Status LaunchFileOnAnyVolume(Startup& startup, std::u16string_view file_path) {
  return LaunchFromAnyOf(startup, efi::SimpleFileSystemProtocol::kGuid, DevicePath{}.AppendFile(file_path));
}

}  // namespace velk::boot
