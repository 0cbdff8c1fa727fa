#include "engine/forms/special_action.h"

#include <algorithm>

namespace velk::engine {

std::vector<std::u16string_view> SplitPathList(const SpecialActionEntry& entry) {
  constexpr char16_t kSeparator = u'|';
  std::u16string_view rest{entry.paths.begin(), std::ranges::find(entry.paths, u'\0')};
  std::vector<std::u16string_view> paths;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(kSeparator), rest.size());
    paths.push_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return paths;
}

}  // namespace velk::engine
