#include "driver/entry.h"

#include "boot/display/bgrt.h"
#include "boot/flow/post_hot_keys.h"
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

namespace velk::driver {
namespace {

// The driver's one object. The firmware reaches the driver only through the protocols that it installs, which carry no
// context of ours, so it cannot live on a stack.
Driver driver;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the root of the driver's lifetime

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
  static efi::LogoOverwriteProtocol logo_overwrite{MarkLogoOverwritten};
  EngineProtocols protocols{.startup_services = TRY(InstalledProtocol::Install(engine::StartupServices()))};
  const efi::Handle handle = protocols.startup_services.handle();
  engine::RemoveOtherFormBrowser();
  protocols.form_browser = InstalledProtocol::Install(engine::FormBrowser(), handle).value_or({});
  protocols.logo_overwrite = InstalledProtocol::Install(logo_overwrite, handle).value_or({});
  return protocols;
}

Status StartEngine(efi::Handle image) {
  TRY(engine::InitHiiProtocols());
  textui::AllocateScreenBuffers();
  TRY(LoadSetupData(image));
  TRY(engine::BuildVariableCache());
  engine::InvokeHook(engine::HOOK_ENGINE_ENTRY);
  engine::SetStartupPhase(engine::STARTUP_PHASE_NONE);
  EngineProtocols protocols = TRY(InstallProtocols());
  TRY(boot::RegisterConsoleNotifications());
  driver.installed_protocols = std::move(protocols);
  return Status::kSuccess;
}

}  // namespace

Status SetupEngineEntry(efi::Handle image, efi::SystemTable& system_table) {
  KeepFirmwareTables(image, system_table);
  ConnectLayers(driver);
  Ignore(engine::RegisterEngineStrings(image), "the driver runs on without its own strings; their texts stay empty");
  const Status status = StartEngine(image);
  if (Succeeded(status)) return status;
  boot::UninstallStartupKeyProtocol();
  engine::UnregisterEngineStrings();
  return status;
}

}  // namespace velk::driver
