// The live readings that the tuning pages show between a prompt and its value.
#pragma once

#include <optional>

#include "gui/frontend/forms/control_items.h"
#include "gui/frontend/hardware/register_readout.h"

namespace velk::frontend {

std::optional<ReadoutKind> ReadoutOf(const engine::ControlRecord& control);

void AppendReadouts(SetupItemNode& row, ControlRow& data, ReadoutKind kind);

// A subtitle of a page with readings per channel names the channels above their columns.
bool HeadsTimingColumns(const engine::ControlRecord& control);
void AppendColumnHeadings(SetupItemNode& row, ControlRow& data);

}  // namespace velk::frontend
