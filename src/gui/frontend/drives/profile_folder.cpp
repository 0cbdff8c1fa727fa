/*
 * Edits a folder path by whole components, each closed by a backslash, tests names before `Enter`
 * adds them, and lays out directory entries as rows of text.
 */
#include "gui/frontend/drives/profile_folder.h"

#include <algorithm>

#include "base/format.h"

namespace velk::frontend {
namespace {

constexpr char16_t kSeparator = u'\\';
constexpr std::u16string_view kRefused[] = {u"\\", u"/", u":", u".."};

}  // namespace

bool ProfileFolder::Enter(std::u16string_view name) {
  if (!IsPlainName(name) || path_.size() + name.size() + 1 > kLongestPath) return false;
  path_.append(name).push_back(kSeparator);
  return true;
}

void ProfileFolder::Leave() {
  const size_t root_end = path_.find(kSeparator) + 1;
  if (path_.size() <= root_end) return;
  // The search starts before the closing backslash: in "fs0:\a\b\", nine characters long, it
  // starts at index 7, finds the backslash at 6 and leaves "fs0:\a\".
  path_.resize(path_.rfind(kSeparator, path_.size() - 2) + 1);
}

bool IsPlainName(std::u16string_view name) {
  return !name.empty() && std::ranges::none_of(kRefused, [&](std::u16string_view part) { return name.contains(part); });
}

std::u16string DirectoryLine(const DirectoryEntry& entry) {
  const efi::Time& time = entry.modified;
  const std::u16string date =
      Format(u"%02d/%02d/%d %02d:%02d", time.month, time.day, time.year, time.hour, time.minute);
  if (entry.is_folder) return Format(u"%s          %s        %s", date, u"<DIR>", entry.name);
  return Format(u"%s     %10d        %s", date, static_cast<uint32_t>(entry.size), entry.name);
}

}  // namespace velk::frontend
