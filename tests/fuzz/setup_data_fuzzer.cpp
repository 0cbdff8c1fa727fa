// Unpacks arbitrary setup data, or the board's own with bytes overwritten, and runs setup's engine on what it accepts:
// the cache is built, the settings are opened and every page is walked.
#include <vector>

#include "engine/forms/setup_data.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "engine/variables/variable_cache.h"
#include "fuzz/fuzzing.h"
#include "support/files.h"
#include "support/startup_machine.h"

namespace velk {
namespace {

// With bit 0 of the first byte the rest are pieces of the board's data, each after the offset that it is written at.
constexpr uint8_t kPatchesBoardData = 1;

std::vector<std::byte> SetupDataOf(fuzz::Input input, const std::vector<std::byte>& board_data) {
  if (!(input.Byte() & kPatchesBoardData)) return {std::from_range, input.rest()};
  std::vector<std::byte> data = board_data;
  while (!input.empty()) {
    const size_t offset = input.Value<uint16_t>() % data.size();
    const Bytes piece = input.Piece();
    std::ranges::copy(piece.first(std::min(piece.size(), data.size() - offset)), data.begin() + offset);
  }
  return data;
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& firmware = *new sim::Firmware;
  static auto& machine = *new test::StartupMachine{firmware};
  static const auto board_data = test::ReadFile(test::BuildPath("generated/resources/setup_data.bin"));
  machine.BringUp();

  auto blob = engine::UnpackSetupDataHeader(SetupDataOf(fuzz::Input{BytesAt(data, size)}, board_data));
  if (!blob) return 0;
  fuzz::CheckPages(blob->tables.pages);
  engine::InstallSetupData(*std::move(blob));
  const engine::SetupSession run;
  if (Failed(engine::BuildVariableCache())) return 0;
  if (Succeeded(engine::OpenSettings())) fuzz::ExercisePages();
  Ignore(engine::CleanUpEngineOnEntryFailure(), "the next input starts from a new engine");
  firmware.variables.writes.clear();
  return 0;
}
