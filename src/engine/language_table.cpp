#include "engine/language_table.h"

#include "engine/engine_state.h"

namespace velk::engine {

std::vector<PlatformLanguage>& PlatformLanguageTable() { return Engine().languages; }

}  // namespace velk::engine
