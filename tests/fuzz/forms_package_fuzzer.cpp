// Parses arbitrary opcodes as another driver's forms, then evaluates, resets and walks everything that they gave.
#include "engine/browser/page_walk.h"
#include "engine/pages/package_updates.h"
#include "engine/session/open_settings.h"
#include "engine/settings/load_defaults.h"
#include "engine/setup_session.h"
#include "engine/variables/defaults.h"
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"
#include "support/ifr_builder.h"

using namespace velk;
using namespace velk::engine;

namespace {

void ExercisePages() {
  fuzz::ExercisePages();
  for (const PageRecord& page : Pages()) {
    if (!page.controls.empty())
      Ignore(LoadPageDefaultsForStore(page.controls.front(), 1), "the fuzzer looks only for crashes and leaks");
  }
  LoadDefaultValues(StdDefaultsCache(), nullptr);
  Ignore(DiscardPage(1), "the fuzzer looks only for crashes and leaks");
}

// Random bytes rarely make a whole package, so opcodes are cut at the first bad one and open scopes are closed.
test::Ifr Repaired(Bytes input) {
  test::Ifr opcodes;
  size_t depth = 0;
  for (Opcode opcode{input}; opcode && (depth != 0 || !opcode.Is(Op::kEnd)); opcode = opcode.Next()) {
    depth = opcode.Is(Op::kEnd) ? depth - 1 : depth + opcode.opens_scope();
    opcodes.append_range(opcode.bytes());
  }
  for (; depth != 0; --depth) opcodes.append_range(test::Code(Op::kEnd));
  return opcodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::Firmware firmware;
  const engine::SetupSession run;
  const Bytes input = BytesAt(data, size);
  fuzz::InstallBareSetupData();
  const efi::HiiHandle handle = firmware.hii.Add(test::PackageListOf(Repaired(input), {u"a,b", u",", u"0x1F"}));
  if (Succeeded(OpenSettings())) ExercisePages();

  // The same list again, as an update and exactly as it came.
  Ignore(firmware.hii.UpdatePackageList(handle, sim::AsPackageList(test::PackageListOf(input))),
         "the fuzzer looks only for crashes and leaks");
  ApplyPackageUpdates();
  Ignore(firmware.hii.RemovePackageList(handle), "the fuzzer looks only for crashes and leaks");
  Ignore(CleanUpEngineOnEntryFailure(), "the fuzzer looks only for crashes and leaks");
  firmware.variables.writes.clear();
  return 0;
}
