#include "support/text_machine.h"

#include <algorithm>

#include "engine/hii_protocols.h"
#include "platform/protocols.h"
#include "simulator/hii/package_list.h"
#include "support/files.h"
#include "textui/screen/text_screen.h"

namespace velk::test {

std::vector<std::byte> PublishEngineStrings(sim::Firmware& firmware) {
  std::vector<std::byte> strings = ReadFile(BuildPath("generated/resources/strings.hii"));
  const bool ready = InstallInterface(efi::HiiPackageListHeader::kGuid, strings.data(), firmware.image()) &&
                     Succeeded(engine::InitHiiProtocols()) &&
                     Succeeded(engine::RegisterEngineStrings(firmware.image()));
  sim::Require(ready, "the engine's strings were not accepted");
  return strings;
}

TextMachine::TextMachine() : engine_strings_(PublishEngineStrings(*this)) {
  engine::SetStartupPhase(engine::STARTUP_PHASE_TEXT_SCREEN);
  Resize(engine::kMaxScreenColumns, engine::kMaxScreenRows);
}

void TextMachine::Resize(size_t columns, size_t rows) {
  engine::SetScreenSize(rows, columns);
  textui::AllocateScreenBuffers();
  sim::Require(Succeeded(textui::SetConsoleTextMode()), "the console has no text mode");
}

efi::HiiHandle TextMachine::AddStrings(const std::vector<std::u16string>& texts) {
  sim::StringTable table{.language = "en-US"};
  for (efi::StringId id = kFirstString; const std::u16string& text : texts) table.strings[id++] = text;
  return hii.Add(sim::MakePackageList({.data1 = ++list_count_}, {sim::MakeStringPackage(table)}));
}

textui::Position TextMachine::Find(std::u16string_view text) const {
  for (size_t row = 0; row < console.size().rows; ++row) {
    const std::u16string line = console.Row(row);
    const size_t found = line.find(text);
    if (found == line.npos) continue;
    const auto wide_before = std::ranges::count_if(line.substr(0, found), sim::IsWideCharacter);
    return {static_cast<int>(found + wide_before), static_cast<int>(row)};
  }
  return {-1, -1};
}

textui::Attribute TextMachine::ColorsOf(std::u16string_view text) const {
  const textui::Position position = Find(text);
  return console.At(position.column, position.row).attribute;
}

}  // namespace velk::test
