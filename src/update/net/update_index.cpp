#include "update/net/update_index.h"

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace velk::update {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr uint8_t kYearBias = 48;

struct Cursor {
  std::string_view text;
  size_t at;
};

// The rest of the line that starts at `at`, without its LF.
std::string_view LineFrom(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  return rest.substr(0, std::min(rest.find('\n'), rest.size()));
}

std::string_view SkipBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

// The digits at the start, after leading blanks; 0 when there are none or when they overflow.
uint64_t ReadNumber(std::string_view text) { return LeadingDecimal(SkipBlanks(text)).value_or(0); }

// Day "/" month "/" year on one line.
void ReadDate(std::string_view line, IndexRelease& release) {
  const size_t first = line.find('/');
  const size_t second = first == std::string_view::npos ? first : line.find('/', first + 1);
  if (second == std::string_view::npos) return;
  release.day = static_cast<uint8_t>(ReadNumber(line.substr(0, first)));
  release.month = static_cast<uint8_t>(ReadNumber(line.substr(first + 1, second - first - 1)));
  release.year = static_cast<uint8_t>(ReadNumber(line.substr(second + 1)) + kYearBias);
  release.dated = true;
}

// The path starts at its first "\", or where there is none at its first "/", and splits at the last of that kind.
void ReadPath(std::string_view line, IndexRelease& release) {
  char separator = '\\';
  size_t start = line.find(separator);
  if (start == std::string_view::npos) start = line.find(separator = '/');
  if (start == std::string_view::npos) return;
  std::string_view path = line.substr(start);
  if (path.ends_with('\r')) path.remove_suffix(1);
  const size_t last = path.rfind(separator);
  release.directory = Widen(path.substr(0, last));
  release.name = Widen(path.substr(last + 1));
}

// Finds `tag` from `cursor` on, and gives the rest of its line after the tag.
std::optional<std::string_view> FindTag(Cursor& cursor, std::string_view tag) {
  const size_t found = cursor.text.find(tag, cursor.at);
  if (found == std::string_view::npos) return std::nullopt;
  cursor.at = found;
  return LineFrom(cursor.text, found + tag.size());
}

std::optional<IndexRelease> ReadRelease(Cursor& cursor) {
  IndexRelease release;
  const auto version = FindTag(cursor, kVersionTag);
  if (!version) return std::nullopt;
  release.version = ReadNumber(*version);
  const auto date = FindTag(cursor, kDateTag);
  if (!date) return std::nullopt;
  ReadDate(SkipBlanks(*date), release);
  const auto path = FindTag(cursor, kPathTag);
  if (!path) return std::nullopt;
  ReadPath(*path, release);
  return release;
}

}  // namespace

UpdateIndex AnalyzeIndex(std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  UpdateIndex index;
  Cursor cursor{text, 0};
  while (index.releases.size() < UpdateIndex::kMostReleases) {
    auto release = ReadRelease(cursor);
    if (!release) break;
    if (release->dated && release->has_path() && release->version > index.newest.version) index.newest = *release;
    index.releases.push_back(*std::move(release));
  }
  return index;
}

}  // namespace velk::update
