// A boot target that has the form browser show the sample card's forms, again and again.
#include "platform/image_main.h"

#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/hii.h"

namespace velk {
namespace {

constexpr Guid kSampleCardFormSet = "6B0F3A52-91C7-4E1D-A843-5D27E9C0B614"_guid;
constexpr size_t kMostPackageLists = 64;

Status ShowSampleCard() {
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  auto* browser = TRY(LocateProtocol<efi::FormBrowser2Protocol>());
  std::array<efi::HiiHandle, kMostPackageLists> lists{};
  size_t size = sizeof lists;
  TRY(database->ListPackageLists(database, efi::HiiPackageType::kAll, nullptr, &size, lists.data()));
  DebugPrint(u"sending the form");
  return browser->SendForm(browser, lists.data(), size / sizeof lists[0], &kSampleCardFormSet, 0, nullptr, nullptr);
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  KeepFirmwareTables(image, *system_table);
  while (true) {
    TRY(ShowSampleCard());
    DebugPrint(u"the form has closed");
  }
}

}  // namespace velk
