// Parses arbitrary text as an update index. It lists at most 20 releases, and what it offers is one of them, with a
// date and a file name that holds no LF.
#include <algorithm>

#include "fuzz/fuzzing.h"
#include "update/net/update_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  const update::UpdateIndex index = update::AnalyzeIndex({reinterpret_cast<const char*>(data), size});
  fuzz::Require(index.releases.size() <= update::UpdateIndex::kMostReleases);
  fuzz::Require(index.newest.version >= update::UpdateIndex::kNoRelease);
  for (const update::IndexRelease& release : index.releases) {
    fuzz::Require(release.name.find(u'\n') == std::u16string::npos);
    fuzz::Require(release.directory.find(u'\n') == std::u16string::npos);
  }
  if (index.newest.version == update::UpdateIndex::kNoRelease) return 0;
  fuzz::Require(index.newest.dated && index.newest.has_path());
  fuzz::Require(std::ranges::any_of(index.releases, [&](const update::IndexRelease& release) {
    return release.version == index.newest.version && release.name == index.newest.name &&
           release.directory == index.newest.directory;
  }));
  return 0;
}
