// Runs the engine, without a screen, over the forms of the board and of the stock firmware's own drivers, and logs what
// it finds. Each boot logs a few settings, then changes and saves them.
#include "platform/image_main.h"

#include <algorithm>

#include "base/text.h"
#include "board/board.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "engine/browser/callbacks.h"
#include "engine/browser/driver_health.h"
#include "engine/browser/form_browser.h"
#include "engine/browser/page_walk.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/pages/package_updates.h"
#include "engine/session/open_settings.h"
#include "engine/settings/load_defaults.h"
#include "engine/settings/save.h"
#include "engine/settings/user_defaults.h"
#include "engine/setup_session.h"
#include "engine/variables/defaults.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "uefi/board/logo_overwrite.h"
#include "uefi/board/startup_services.h"

namespace velk {
namespace {

using namespace engine;

// Questions, by their prompts.
constexpr char16_t kOfBoard[] = u"Receive Buffer Size";
constexpr char16_t kOfSampleCard[] = u"Lanes";
constexpr char16_t kOfStockDriver[] = u"iSCSI Initiator Name";

void LogDriverProtocols() {
  const auto browsers = HandlesWith(efi::FormBrowser2Protocol::kGuid);
  const bool together = browsers == HandlesWith(efi::StartupServicesProtocol::kGuid) &&
                        browsers == HandlesWith(efi::LogoOverwriteProtocol::kGuid);
  DebugPrint(u"browsers %d, on the driver's handle %d", browsers.size(), int{together});
}

// This image's copy of the engine takes the place of the driver's.
Status StartOwnEngine() {
  InstallSetupData(TRY(LoadSetupDataBlob(HandlesWith(efi::HiiPackageListHeader::kGuid).back())));
  RemoveOtherFormBrowser();
  TRY(InstallProtocol(FormBrowser()));
  TRY(LoadDefaultsAfterSetup());
  ApplyPackageUpdates();
  return Status::kSuccess;
}

void LogPages() {
  for (const PageRecord& page : Pages()) {
    if (!page.IsPresent()) continue;
    const auto shown = std::ranges::count(page.controls, CONTROL_STATE_NORMAL, GetControlConditionState);
    DebugPrint(u"page %s: %d of %d", HiiText(page.hii_handle, page.title), shown, page.controls.size());
  }
}

Result<ControlRecord> FindQuestion(std::u16string_view prompt) {
  Result<ControlRecord> found = Status::kNotFound;
  ForEachQuestion([&](const ControlRecord& control) {
    if (!found && HiiText(control.hii_handle, control.prompt) == prompt) found = control;
  });
  return found;
}

Status Change(std::u16string_view prompt, Bytes value) {
  const ControlRecord control = TRY(FindQuestion(prompt));
  const ValuePlace place = *PlaceOfValue(control);
  Buffer stored = TRY(Buffer::Allocate(place.width));
  CopyBytes(stored, value);
  SavePreviousControlValue(&control);
  TRY(WriteCachedValue(place.variable, place.offset, stored));
  if (!control.flags.interactive) return Status::kSuccess;
  return ProcessControlChange(control, control.question_id, ControlEvent::kChange);
}

Status LogSettings(const char* when) {
  DebugPrint(u"%a: buffer %d, lanes %d, initiator '%s'", when, TRY(ReadControlNumber(TRY(FindQuestion(kOfBoard)))),
             TRY(ReadControlNumber(TRY(FindQuestion(kOfSampleCard)))),
             TRY(ReadControlText(TRY(FindQuestion(kOfStockDriver)))));
  return Status::kSuccess;
}

Status ExchangePortModules() {
  for (const uint8_t module : {1, 2, 0}) {
    TRY(Change(u"Port Module", BytesOf(module)));
    ApplyPackageUpdates();
    DebugPrint(u"module %d: port %d, loopback %d", module, int{FindQuestion(u"Port").ok()},
               int{FindQuestion(u"Loopback").ok()});
  }
  return Status::kSuccess;
}

Status ChangeAndSave() {
  TRY(Change(kOfBoard, BytesOf(uint16_t{512})));
  TRY(Change(kOfSampleCard, BytesOf(uint8_t{11})));
  TRY(Change(kOfStockDriver, TextBytes(u"iqn.2026-01.org.example:velk")));
  TRY(SaveUserDefaults());
  return SaveBootAndDriverOptions();
}

Status CheckEngine() {
  LogDriverProtocols();
  const SetupSession run;
  TRY(StartOwnEngine());
  LogPages();
  DebugPrint(u"health %s", GetDriverHealthEntryText(0).value_or(u""));
  TRY(LogSettings("found"));
  TRY(ExchangePortModules());
  TRY(ChangeAndSave());
  LoadDefaultValues(StdDefaultsCache(), nullptr);
  TRY(LogSettings("defaults"));
  RestoreUserDefaults();
  TRY(LogSettings("user defaults"));
  return CleanUpEngineOnEntryFailure();
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::BringUpBoard(image, *system_table));
  DebugPrint(u"engine checked: %r", CheckEngine());
  for (;;) asm("hlt");
}

}  // namespace velk
