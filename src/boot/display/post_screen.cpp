#include "boot/display/post_screen.h"

#include "boot/display/bgrt.h"
#include "boot/display/display_state.h"
#include "boot/records/option_tables.h"
#include "boot/startup.h"
#include "engine/hii_protocols.h"
#include "engine/language_table.h"
#include "engine/startup_state.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk::boot {
namespace {

using enum efi::PostScreenData;

Status HandOver(efi::PostScreenData item, void* first, void* second) {
  return Display().post_screen->HandOver(item, true, first, second);
}

// What the provider is handed stays valid after the call.
void HandOverStrings() {
  efi::HiiHandle& shared_hii_handle = Display().shared_hii_handle;
  std::vector<efi::PostScreenLanguage>& shared_languages = Display().shared_languages;
  shared_hii_handle = engine::EngineHiiHandle();
  Ignore(HandOver(kHiiHandle, &shared_hii_handle, nullptr),
         "a board that cannot take a piece of state draws without it");
  shared_languages.clear();
  for (const engine::PlatformLanguage& language : engine::PlatformLanguageTable()) {
    shared_languages.push_back(
        {language.code.c_str(), language.wide_code.c_str(), language.name.c_str(), language.name_id});
  }
  Ignore(HandOver(kLanguages, shared_languages.data(), reinterpret_cast<void*>(shared_languages.size())),
         "a board that cannot take a piece of state draws without it");
}

void HandOverState() {
  const SharedDisplayData display = ShareDisplayData();
  Ignore(HandOver(kGraphicsOutput, display.graphics_output, nullptr),
         "a board that cannot take a piece of state draws without it");
  Ignore(HandOver(kStartupPhase, nullptr, engine::StartupPhaseAddress()),
         "a board that cannot take a piece of state draws without it");
  Ignore(HandOver(kLogoShown, nullptr, display.logo_shown),
         "a board that cannot take a piece of state draws without it");
  Ignore(HandOver(kImageOptions, nullptr, display.image_options),
         "a board that cannot take a piece of state draws without it");
  Ignore(HandOver(kDisabledBootValue, nullptr, &ConnectedStartup().boot_options.disabled_value()),
         "a board that cannot take a piece of state draws without it");
  Ignore(HandOver(kDisabledDriverValue, nullptr, &ConnectedStartup().driver_options.disabled_value()),
         "a board that cannot take a piece of state draws without it");
}

Status HandOverBootGraphicsTable() {
  const SharedBgrtData bgrt = ShareBgrtData();
  Ignore(HandOver(kBootGraphicsTable, nullptr, bgrt.table),
         "a board that cannot take a piece of state draws without it");
  return HandOver(kBootGraphicsTableKey, nullptr, bgrt.key);
}

}  // namespace

Result<efi::PostScreenProtocol*> LocatePostScreenProtocol() {
  efi::PostScreenProtocol*& provider = Display().post_screen;
  if (!provider) provider = TRY(LocateProtocol<efi::PostScreenProtocol>());
  HandOverStrings();
  HandOverState();
  const Status status = HandOverBootGraphicsTable();
  Ignore(provider->Start(ImageHandle(), &SystemTable()),
         "the start-up screens are drawn by the driver itself when the board's do not start");
  TRY(status);
  return provider;
}

}  // namespace velk::boot
