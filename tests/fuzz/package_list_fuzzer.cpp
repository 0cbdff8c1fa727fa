// Takes arbitrary bytes as an exported HII package list, framing and all. The forms package found must be one of the
// list's packages, whole; a list that the database accepts is then opened and walked as another driver's forms.
#include <algorithm>
#include <vector>

#include "engine/pages/package_lists.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "simulator/hii/package_list.h"
#include "uefi/hii.h"

namespace velk {
namespace {

// At a package's start after the list's header, and as long as its own header says.
void CheckFound(const engine::FormsPackage& forms, Bytes list) {
  const Bytes package = forms.bytes();
  const auto found = std::ranges::search(list.subspan(sizeof(efi::HiiPackageListHeader)), package);
  fuzz::Require(!found.empty());
  const auto header = ReadAt<efi::HiiPackageHeader>(package, 0);
  fuzz::Require(header && header->type == efi::HiiPackageType::kForms && header->length() == package.size());
}

bool FitsItsHeader(const sim::ByteVector& list) {
  const auto header = ReadAt<efi::HiiPackageListHeader>(list, 0);
  return header && header->length >= sizeof(*header) && header->length <= list.size();
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  const sim::ByteVector list{std::from_range, BytesAt(data, size)};
  const auto forms = engine::FindFormSetInPackageList(list);
  if (!forms) return 0;
  CheckFound(*forms, list);

  efi::HiiHandle handle = nullptr;
  if (!FitsItsHeader(list) || Failed(firmware.hii.NewPackageList(sim::AsPackageList(list), nullptr, &handle))) return 0;
  fuzz::InstallBareSetupData();
  const engine::SetupSession run;
  if (Succeeded(engine::OpenSettings())) fuzz::ExercisePages();
  Ignore(firmware.hii.RemovePackageList(handle), "a list that was refused has nothing to remove");
  Ignore(engine::CleanUpEngineOnEntryFailure(), "the next input starts from a new engine");
  return 0;
}
