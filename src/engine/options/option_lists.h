// The option lists that exist only at run time. Each builder points a control whose question has one template option at
// a private copy of its opcodes with the real options, on which everything else then works as on compiled forms.
#pragma once

#include <cstddef>

namespace velk::engine {

struct ControlRecord;

// Also moves the control's texts, and the control, into the engine's own package list.
void BuildLanguageOptions(ControlRecord& control);

// `current_index` is the control's place in its order; the option at that position is marked as the default.
void BuildBootOptionOptions(ControlRecord& control, size_t current_index);
void BuildDriverOptionOptions(ControlRecord& control, size_t current_index);
void BuildLegacyGroupOptions(ControlRecord& control, size_t current_index);

}  // namespace velk::engine
