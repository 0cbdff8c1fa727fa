// Finds the settings that differ from an earlier state of the variables, and puts them into words.
#pragma once

#include <string>
#include <vector>

#include "engine/variables/variable_images.h"

namespace velk::frontend {

// A line "prompt [old]->[new]" for each visible list, switch, number and string of the board's pages whose cached value
// reads differently from that in `before`. Equal lines are given once. An entry that `before` lacks is loaded into it.
std::vector<std::u16string> BuildChangeLog(engine::VariableImages& before);

// The changes of the same pages that a save makes but the log leaves out: the language and the places of the boot and
// driver orders, in the same form, and each setup password that differs from the stored one, by its prompt alone.
std::vector<std::u16string> BuildUnloggedChanges(engine::VariableImages& before);

// A line "prompt [value]" for each visible list, switch, number and string of the board's own shown pages, in the
// order of the pages: what a settings file lists.
std::vector<std::u16string> BuildSettingsList();

}  // namespace velk::frontend
