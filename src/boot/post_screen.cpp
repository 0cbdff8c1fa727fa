#include "boot/post_screen.h"

#include "boot/display/bgrt.h"
#include "boot/display/display_state.h"
#include "boot/options/option_tables.h"
#include "engine/hii_protocols.h"
#include "engine/options/language_table.h"
#include "engine/startup_state.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk::boot {
namespace {

using enum efi::PostScreenData;

efi::PostScreenProtocol* provider = nullptr;

// What the provider is handed stays valid after the call.
efi::HiiHandle shared_hii_handle = nullptr;
std::vector<efi::PostScreenLanguage> shared_languages;

Status HandOver(efi::PostScreenData item, void* first, void* second) {
  return provider->HandOver(item, true, first, second);
}

void HandOverStrings() {
  shared_hii_handle = engine::EngineHiiHandle();
  Ignore(HandOver(kHiiHandle, &shared_hii_handle, nullptr));
  shared_languages.clear();
  for (const engine::PlatformLanguage& language : engine::PlatformLanguageTable()) {
    shared_languages.push_back(
        {language.code.c_str(), language.wide_code.c_str(), language.name.c_str(), language.name_id});
  }
  Ignore(HandOver(kLanguages, shared_languages.data(), reinterpret_cast<void*>(shared_languages.size())));
}

void HandOverState() {
  const SharedDisplayData display = ShareDisplayData();
  Ignore(HandOver(kGraphicsOutput, display.graphics_output, nullptr));
  Ignore(HandOver(kStartupPhase, nullptr, engine::StartupPhaseAddress()));
  Ignore(HandOver(kLogoShown, nullptr, display.logo_shown));
  Ignore(HandOver(kImageOptions, nullptr, display.image_options));
  Ignore(HandOver(kDisabledBootValue, nullptr, &BootOptionTable().disabled_value()));
  Ignore(HandOver(kDisabledDriverValue, nullptr, &DriverOptionTable().disabled_value()));
}

Status HandOverBootGraphicsTable() {
  const SharedBgrtData bgrt = ShareBgrtData();
  Ignore(HandOver(kBootGraphicsTable, nullptr, bgrt.table));
  return HandOver(kBootGraphicsTableKey, nullptr, bgrt.key);
}

}  // namespace

Result<efi::PostScreenProtocol*> LocatePostScreenProtocol() {
  if (!provider) provider = TRY(LocateProtocol<efi::PostScreenProtocol>());
  HandOverStrings();
  HandOverState();
  const Status status = HandOverBootGraphicsTable();
  Ignore(provider->Start(ImageHandle(), &SystemTable()));
  TRY(status);
  return provider;
}

}  // namespace velk::boot
