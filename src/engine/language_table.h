// The languages of the platform. The start-up code fills the table; the language variable is edited as an index into
// it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velk::engine {

struct PlatformLanguage {
  std::string code;          // "en-US"
  std::u16string wide_code;  // The same in UTF-16.
  std::u16string name;       // What the language calls itself.
  uint16_t name_id = 0;      // The string of the engine's package that holds `name`; 0 until there is one.
};

std::vector<PlatformLanguage>& PlatformLanguageTable();

}  // namespace velk::engine
