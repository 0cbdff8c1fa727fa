// A simulated firmware with the text screen ready on its console, and the engine's strings in its HII database. The
// text state is its own, so that a box that stays up is taken down before the firmware under it.
#pragma once

#include "engine/startup_state.h"
#include "simulator/firmware.h"
#include "textui/screen/cells.h"
#include "textui/screen/text_state.h"

namespace velk::test {

// Puts the engine's strings into the HII database of `firmware`, which keeps reading the bytes returned.
std::vector<std::byte> PublishEngineStrings(sim::Firmware& firmware);

class TextMachine : public sim::Firmware {
 public:
  // 100 x 31 and blank, in the phase of the text start-up screen.
  TextMachine();

  // To a size that the console has a mode for.
  void Resize(size_t columns, size_t rows);
  // A package list of another driver, whose strings are numbered from `kFirstString`.
  efi::HiiHandle AddStrings(const std::vector<std::u16string>& texts);
  static constexpr efi::StringId kFirstString = 2;

  // Where the console first shows `text`, or {-1, -1}.
  textui::Position Find(std::u16string_view text) const;
  // The attribute with which the console shows the first character of `text`.
  textui::Attribute ColorsOf(std::u16string_view text) const;

 private:
  textui::TextState text_state_;
  std::vector<std::byte> engine_strings_;
  uint32_t list_count_ = 0;
};

}  // namespace velk::test
