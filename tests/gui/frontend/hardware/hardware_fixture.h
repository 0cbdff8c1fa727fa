// A simulated firmware with none of the board's protocols, and a variable cache that tests fill by name.
#pragma once

#include <gmock/gmock.h>

#include "base/format.h"
#include "boot/startup.h"
#include "engine/forms/current_tables.h"
#include "engine/setup_session.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/hardware/fan_settings.h"
#include "gui/frontend/items/setup_run.h"
#include "simulator/firmware.h"
#include "support/fresh_startup.h"

namespace velk::frontend {

class HardwareTest : public testing::Test, protected sim::Firmware {
 protected:
  // What the pages keep of their readings lasts for a run.
  test::FreshStartup fresh_startup_;
  boot::Startup& startup_ = fresh_startup_.startup;
  SetupRun run_{startup_};

  // Zero-filled.
  static MutableBytes Cache(const VariableId& id, size_t size) {
    engine::EditCurrentTables([&id](engine::FormTables& tables) {
      tables.variables.push_back({.guid = id.vendor, .name = std::u16string{id.name}});
    });
    return (engine::VariableCache().Entry(engine::VariableCount() - 1) = *Buffer::Allocate(size)).bytes();
  }

  // Each test is one run of setup.
  const engine::SetupSession session;
};

}  // namespace velk::frontend
