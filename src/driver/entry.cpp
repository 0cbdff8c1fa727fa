#include "driver/entry.h"

#include <memory>

#include "boot/display/bgrt.h"
#include "boot/screen/console_start.h"
#include "driver/connections.h"
#include "driver/driver.h"
#include "engine/browser/form_browser.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/hooks.h"
#include "engine/session/open_settings.h"
#include "engine/startup_state.h"
#include "engine/variables/variable_cache.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "textui/screen/text_screen.h"
#include "uefi/board/logo_overwrite.h"
#include "uefi/loaded_image.h"

namespace velk::driver {
namespace {

// The driver's object lives from the image's entry until its unload. The firmware calls the unload with nothing but
// the image's handle, so the object is kept there, under a GUID of the driver's own.
constexpr Guid kDriverObject = "AEC6872C-D2E0-40B3-8240-EAE338D15DC9"_guid;

Status EFIAPI MarkLogoOverwritten() {
  boot::InvalidateBgrt();
  return Status::kSuccess;
}

Status LoadSetupData(efi::Handle image) {
  Result<engine::SetupDataBlob> data = engine::LoadSetupDataBlob(image);
  if (!data) return engine::CleanUpEngineOnEntryFailure(data.status());
  data->screen_texts.title = strings::kUtilityTitle;
  data->screen_texts.version = strings::kVersionLine;
  data->screen_texts.help_title = strings::kHelpTitle;
  engine::InstallSetupData(*std::move(data));
  return Status::kSuccess;
}

// The machine can start without the second and the third.
Result<EngineProtocols> InstallProtocols() {
  // The firmware keeps the interface's address once it is installed.
  static efi::LogoOverwriteProtocol logo_overwrite{MarkLogoOverwritten};
  EngineProtocols protocols{.startup_services = TRY(InstalledProtocol::Install(engine::StartupServices()))};
  const efi::Handle handle = protocols.startup_services.handle();
  engine::RemoveOtherFormBrowser();
  protocols.form_browser = InstalledProtocol::Install(engine::FormBrowser(), handle).value_or({});
  protocols.logo_overwrite = InstalledProtocol::Install(logo_overwrite, handle).value_or({});
  return protocols;
}

Status StartEngine(Driver& driver, efi::Handle image) {
  TRY(engine::InitHiiProtocols());
  textui::AllocateScreenBuffers();
  TRY(LoadSetupData(image));
  TRY(engine::BuildVariableCache());
  engine::InvokeHook(engine::HOOK_ENGINE_ENTRY);
  engine::SetStartupPhase(engine::STARTUP_PHASE_NONE);
  EngineProtocols protocols = TRY(InstallProtocols());
  TRY(boot::RegisterConsoleNotifications(driver.startup));
  driver.installed_protocols = std::move(protocols);
  return Status::kSuccess;
}

// Takes down the driver's strings, and then the object with what it installed.
void EndDriver(std::unique_ptr<Driver> driver) {
  engine::UnregisterEngineStrings();
  driver.reset();
}

Status EFIAPI UnloadDriver(efi::Handle image) {
  void* const kept = TRY(HandleInterface(image, kDriverObject));
  TRY(UninstallInterface(kDriverObject, kept, image));
  EndDriver(std::unique_ptr<Driver>{static_cast<Driver*>(kept)});
  return Status::kSuccess;
}

// From here on the firmware owns the object, until it unloads the image.
Status KeepWithImage(std::unique_ptr<Driver>& driver, efi::Handle image) {
  auto* const loaded = TRY(HandleProtocol<efi::LoadedImageProtocol>(image));
  TRY(InstallInterface(kDriverObject, driver.get(), image));
  loaded->Unload = UnloadDriver;
  Ignore(driver.release(), "the image's unload ends it");
  return Status::kSuccess;
}

Status StartDriver(Driver& driver, efi::Handle image) {
  ConnectLayers(driver);
  Ignore(engine::RegisterEngineStrings(image), "the driver runs on without its own strings; their texts stay empty");
  return StartEngine(driver, image);
}

}  // namespace

Status SetupEngineEntry(efi::Handle image, efi::SystemTable& system_table) {
  KeepFirmwareTables(image, system_table);
  auto driver = std::make_unique<Driver>();
  Status status = StartDriver(*driver, image);
  if (Succeeded(status)) status = KeepWithImage(driver, image);
  if (Failed(status)) EndDriver(std::move(driver));
  return status;
}

}  // namespace velk::driver
