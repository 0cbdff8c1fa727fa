#include "boot/passwords/drive_unlock.h"

#include <algorithm>

#include "base/secret.h"
#include "boot/display/display_state.h"
#include "boot/display/saved_screen.h"
#include "boot/display/screen.h"
#include "boot/passwords/drive_list.h"
#include "boot/passwords/drive_page.h"
#include "boot/passwords/password_box.h"
#include "boot/startup.h"
#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

using efi::DrivePasswordKind;

constexpr Guid kUnlockStartsGroup = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kUnlockEndsGroup = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
constexpr uint32_t kDriveStaysLockedCode = 0x03051004;

constexpr int kUserTries = 3;
constexpr int kTriesInAll = 5;
constexpr int kFieldWidth = efi::kDrivePasswordLength;

int WidthOf(efi::StringId text) {
  return std::max(static_cast<int>(engine::GetStringColumns(engine::kEngineStrings, text)), kFieldWidth);
}

// The dialogue for one drive: first the user password, then the master password with the tries that are left.
class UnlockPrompt {
 public:
  explicit UnlockPrompt(SecurityDrive& drive) : drive_(drive) {}

  void Run() {
    DrawBox(std::max(WidthOf(strings::kEscapeForMasterPassword), WidthOf(strings::kEnterUserPassword)));
    Outcome outcome = AskUntil(kUserTries, DrivePasswordKind::kUser);
    if (outcome == Outcome::kLocked && HasMasterPassword()) {
      textui::ClearScreenAndConsole();
      DrawBox(WidthOf(strings::kEnterMasterPassword));
      outcome = AskUntil(kTriesInAll, DrivePasswordKind::kMaster);
    }
    if (outcome == Outcome::kExpired) Announce(strings::kPowerCycleToUnlock);
    if (outcome == Outcome::kLocked) ReportLocked();
  }

 private:
  enum class Outcome : uint8_t { kUnlocked, kLocked, kExpired };

  Outcome AskUntil(int try_limit, DrivePasswordKind kind) {
    Secret<std::array<char16_t, kFieldWidth + 1>> entry;
    while (tries_used_ < try_limit) {
      if (ReadDriveStatus(drive_).value_or({}).attempts_expired) return Outcome::kExpired;
      ShowHints(kind);
      if (Failed(ReadPasswordKeys(entry.value, field_))) break;
      if (Succeeded(UnlockSecurityDrive(entry.value.data(), drive_, kind))) return Outcome::kUnlocked;
      if (++tries_used_ < kTriesInAll) Show(strings::kInvalidPassword, 0, AfterMessage::kWaitForEnter);
    }
    return Outcome::kLocked;
  }

  bool HasMasterPassword() const {
    return (ReadDrivePasswordFlags(drive_).value_or(0) & efi::kDriveMasterPasswordSet) != 0;
  }

  void ShowHints(DrivePasswordKind kind) const {
    const bool user = kind == DrivePasswordKind::kUser;
    Show(user ? strings::kEnterUserPassword : strings::kEnterMasterPassword, -1, AfterMessage::kGoOn);
    if (user) Show(strings::kEscapeForMasterPassword, 1, AfterMessage::kGoOn);
  }

  void ReportLocked() {
    Announce(strings::kDriveLocked);
    ReportStatusCode(efi::StatusCodeType::kMajorError, kDriveStaysLockedCode);
  }

  void Announce(efi::StringId message) {
    if (WidthOf(message) > box_width_) DrawBox(WidthOf(message));
    Show(message, 0, AfterMessage::kWaitForEnter);
  }

  void Show(efi::StringId text, int rows_below_field, AfterMessage after) const {
    ShowPasswordBoxMessage(WidthOf(text), text, {field_.column, field_.row + rows_below_field}, after);
  }

  void DrawBox(int width) {
    box_width_ = width;
    field_ = DrawPasswordBox(drive_.display_name, width);
  }

  SecurityDrive& drive_;
  textui::Position field_;
  int box_width_ = 0;
  int tries_used_ = 0;
};

void ResetConsole() {
  auto* console = SystemTable().con_out;
  if (!console) return;
  Ignore(console->Reset(console, false), "keys left over from before only reach the next read");
  Ignore(console->SetAttribute(console, textui::kWhite), "the console only looks different when it refuses");
  Ignore(console->ClearScreen(console), "the console only looks different when it refuses");
  textui::ForgetShadow();
}

// The start-up messages are put back, so that no piece of the box shows up on a later text screen.
void PromptDriveUnlock(SecurityDrive& drive) {
  const textui::SavedTextScreen screen = textui::SaveTextScreen();
  // The logo may have changed the resolution behind the console's back.
  if (LogoShown()) Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  SettleKeyboardForPrompt();
  SignalEventGroup(kUnlockStartsGroup);
  UnlockPrompt{drive}.Run();
  SignalEventGroup(kUnlockEndsGroup);
  ResetConsole();
  textui::RestoreTextArea(screen, {0, 0, textui::Columns(), textui::Rows()});
}

bool NeedsPrompt(const SecurityDrive& drive) { return drive.locked && !drive.prompted; }

void PromptLockedDrives(const SecurityDrives& surveyed, std::span<SecurityDrive> drives) {
  if (surveyed.frozen || std::ranges::none_of(drives, NeedsPrompt)) return;
  graphics::Bitmap screen = SaveGraphicsScreen();
  for (SecurityDrive& drive : drives) {
    if (!NeedsPrompt(drive)) continue;
    drive.prompted = true;
    PromptDriveUnlock(drive);
  }
  RestoreGraphicsScreen(std::move(screen));
}

void MarkReadyHandlesHandled() {
  for (const efi::Handle handle : HandlesWith(efi::kDriveSecurityReadyGuid)) {
    const bool is_new = !HandleInterface(handle, efi::kDriveSecurityHandledGuid);
    if (is_new)
      Ignore(InstallInterface(efi::kDriveSecurityHandledGuid, nullptr, handle),
             "a drive that is not marked is only asked about again");
  }
}

void AnnouncePassDone() {
  const std::vector<efi::Handle> holders = HandlesWith(efi::kDriveSecurityDoneGuid);
  if (holders.empty()) {
    Ignore(InstallInterface(efi::kDriveSecurityDoneGuid, nullptr),
           "without the signal other drivers only learn later that the drives are done");
  } else {
    Ignore(BootServices().ReinstallProtocolInterface(holders.front(), &efi::kDriveSecurityDoneGuid, nullptr, nullptr),
           "without the signal other drivers only learn later that the drives are done");
  }
}

// The context is the start-up's record of the drives.
void EFIAPI OnDriveSecurityInstalled(efi::Event, void* context) {
  SecurityDrives& surveyed = *static_cast<SecurityDrives*>(context);
  const std::span<SecurityDrive> drives = EnumerateSecurityDrives(surveyed);
  StoreDriveCount(drives.size());
  PromptLockedDrives(surveyed, drives);
  // The partitions of a drive can be read only now that it is unlocked.
  for (const SecurityDrive& drive : drives)
    Ignore(BootServices().ConnectController(drive.handle, nullptr, nullptr, true),
           "a drive that stays locked is simply not used");
  MarkReadyHandlesHandled();
  AnnouncePassDone();
}

}  // namespace

bool WatchDriveSecurity(Startup& startup) {
  SecurityDrives& surveyed = startup.security_drives;
  Event& watch = surveyed.watch;
  if (!watch)
    watch = Event::WatchProtocol(efi::kDriveSecurityReadyGuid, OnDriveSecurityInstalled, &surveyed).value_or({});
  if (watch) watch.Signal();
  return false;
}

}  // namespace velk::boot
