#include "engine/language_table.h"

namespace velk::engine {

std::vector<PlatformLanguage>& PlatformLanguageTable() {
  static std::vector<PlatformLanguage> languages;
  return languages;
}

}  // namespace velk::engine
