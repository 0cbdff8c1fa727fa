// A boot target that has the form browser show the sample card's forms, again and again.
#include "platform/image_main.h"

#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/pages/package_lists.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "textui/screen/text_state.h"

namespace velk {
namespace {

constexpr Guid kSampleCardFormSet = "6B0F3A52-91C7-4E1D-A843-5D27E9C0B614"_guid;

Result<efi::HiiHandle> FindSampleCard() {
  TRY(engine::InitHiiProtocols());
  for (const engine::PackageList& list : TRY(engine::CollectFormPackageLists())) {
    if (list.form_set.guid == kSampleCardFormSet) return list.handle;
  }
  return Status::kNotFound;
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  // The application runs the engine's code without the driver, which would own this.
  const engine::EngineState engine_state;
  const textui::TextState text_state;
  KeepFirmwareTables(image, *system_table);
  const auto* browser = TRY(LocateProtocol<efi::FormBrowser2Protocol>());
  const efi::HiiHandle card = TRY(FindSampleCard());
  while (true) {
    DebugPrint(u"sending the form");
    TRY(browser->SendForm(browser, &card, 1, &kSampleCardFormSet, 0, nullptr, nullptr));
  }
}

}  // namespace velk
