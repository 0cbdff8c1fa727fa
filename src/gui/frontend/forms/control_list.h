// The controls that a page shows: those of its form, with each repeated one expanded into an entry for every boot
// option, drive, driver or whatever else it stands for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/forms/records.h"

namespace velk::frontend {

struct ShownControl {
  // In the current language, unless the entry has a text of its own.
  std::u16string Prompt() const;
  std::u16string Help() const;
  // Whether the row that was built for one can show the other.
  bool HasSameRowAs(const ShownControl& other) const;

  engine::ControlRecord control;
  // Its place in the list that it is an entry of.
  uint16_t repetition = 0;
  std::optional<std::u16string> own_prompt;
  std::optional<std::u16string> own_help;
  // A text in the value column, for a row whose control has no value of its own.
  std::optional<std::u16string> own_value;
};

// Controls without a question opcode, and those that are nothing to look at, are left out.
std::vector<ShownControl> ListShownControls(const engine::PageRecord& page);

// Whether choosing an option of the control deletes that boot or driver option.
bool IsDeletionList(const engine::ControlRecord& control);

}  // namespace velk::frontend
