// Stores arbitrary bytes, at any size, in the variables that the board's forms keep their settings in ("Setup",
// "Timeout", "IDESecDev" and the others), and builds the cache from them. Showing every page stores nothing, and what
// a save stores reads back into the same cache.
#include <vector>

#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "fuzz/fuzzing.h"
#include "support/startup_machine.h"

namespace velk {
namespace {

using Images = std::vector<std::vector<std::byte>>;

// Bit 7 of a record's first byte removes the variable instead.
constexpr uint8_t kErase = 0x80;

struct Machine {
  Machine() {
    startup.BringUp();
    for (const engine::VariableRecord& variable : engine::Variables())
      stored.emplace_back(variables().Get(variable.id()));
  }

  sim::Variables& variables() { return firmware.variables; }

  // Each variable as the board left it, and then the input's.
  void Plant(fuzz::Input input) {
    for (uint32_t index = 0; index < engine::VariableCount(); ++index) Store(index, stored[index]);
    while (!input.empty()) {
      const uint8_t choice = input.Byte();
      const uint32_t index = (choice & ~kErase) % engine::VariableCount();
      const Bytes piece = input.Piece();
      if (IsDirect(index)) (choice & kErase) ? variables().Erase(Id(index)) : variables().Set(Id(index), piece);
    }
  }

  static VariableId Id(uint32_t index) { return engine::GetVariableRecord(index)->id(); }
  static bool IsDirect(uint32_t index) { return engine::IsDirectVariable(index, *engine::GetVariableRecord(index)); }

  void Store(uint32_t index, Bytes bytes) {
    if (!IsDirect(index)) return;
    bytes.empty() ? variables().Erase(Id(index)) : variables().Set(Id(index), bytes);
  }

  sim::Firmware firmware;
  test::StartupMachine startup{firmware};
  Images stored;
};

Images CachedImages() {
  Images images;
  for (uint32_t index = 0; index < engine::VariableCount(); ++index) {
    images.emplace_back(std::from_range, engine::VariableCache().View(index));
  }
  return images;
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& machine = *new Machine;
  machine.Plant(fuzz::Input{BytesAt(data, size)});
  fuzz::Require(Succeeded(engine::BuildVariableCache()));
  machine.variables().writes.clear();
  fuzz::ExercisePages();
  fuzz::Require(machine.variables().writes.empty());

  const Images cached = CachedImages();
  if (Failed(engine::SaveBootAndDriverOptions())) return 0;
  fuzz::Require(Succeeded(engine::BuildVariableCache()));
  fuzz::Require(CachedImages() == cached);
  return 0;
}
