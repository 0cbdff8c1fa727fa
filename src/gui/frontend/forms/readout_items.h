// The live readings that the tuning pages show between a prompt and its value.
#pragma once

#include <optional>

#include "gui/frontend/forms/control_items.h"
#include "gui/frontend/hardware/register_readout.h"

namespace velk::frontend {

std::optional<ReadoutKind> ReadoutOf(const engine::ControlRecord& control);

void AppendReadouts(SetupItemNode& row, ControlRow& data, ReadoutKind kind);

}  // namespace velk::frontend
