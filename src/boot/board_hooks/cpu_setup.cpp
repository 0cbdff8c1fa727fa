#include "boot/board_hooks/cpu_setup.h"

#include <algorithm>

#include "boot/startup.h"
#include "engine/forms/current_tables.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

constexpr VariableId kCpuSetup{u"AmdSetup", "3A997502-647A-4C82-998E-52EF9486A247"_guid};

void CopyCpuSetupOf(Startup& startup, CpuGeneration generation) {
  if (GetCpuGeneration() != generation) return;
  const auto& variables = engine::Variables();
  const auto found = std::ranges::find(variables, kCpuSetup.vendor, &engine::VariableRecord::guid);
  if (found == variables.end()) return;
  startup.cpu_setup_at_setup_start[generation] = engine::CopyCachedVariable(found - variables.begin());
}

}  // namespace

void CacheCpuSetupVariable(Startup& startup) { CopyCpuSetupOf(startup, CpuGeneration::kSecond); }
void CacheCpuSetupVariable2(Startup& startup) { CopyCpuSetupOf(startup, CpuGeneration::kThird); }
void CacheCpuSetupVariable3(Startup& startup) { CopyCpuSetupOf(startup, CpuGeneration::kFifth); }

void ReadAmdSetupVariable() {
  if (GetCpuGeneration() == CpuGeneration::kFifth)
    Ignore(ReadVariable(kCpuSetup), "the read is made for its own sake, as the board expects; its value is not used");
}

}  // namespace velk::boot
