// Lists a folder whose entries have arbitrary names, as the profile page does, and walks into each sub-folder and out
// again. The listing keeps every folder and only the files whose names hold a filter, never ".", and the page's path
// never leaves its volume, never grows past its limit, and comes back to where it was.
#include <deque>
#include <string>
#include <vector>

#include "base/text.h"
#include "fuzz/fuzzing.h"
#include "gui/frontend/drives/profile_folder.h"
#include "platform/file_system_list.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

constexpr std::u16string_view kFilters[] = {u".cmo", u".CMO"};
constexpr std::u16string_view kFolder = u"fs0:\\p\\";

struct Machine {
  sim::Firmware firmware;
  std::deque<sim::Drive> drives;
};

// A name, which the drive takes apart at backslashes as a path would be, so that those never reach the list.
std::u16string NameOf(Bytes piece) {
  std::u16string name = TextFromBytes(piece);
  std::erase(name, u'\\');
  return name;
}

void CheckWalk(const FileSystemList& list, const DirectoryEntry& entry, std::u16string_view parent) {
  frontend::ProfileFolder folder{std::u16string{parent}};
  if (entry.name == u"..") {
    folder.Leave();
    fuzz::Require(folder.path() == u"fs0:\\");
    return;
  }
  if (!folder.Enter(entry.name)) {
    fuzz::Require(!frontend::IsPlainName(entry.name) || parent.size() + entry.name.size() + 1 > folder.kLongestPath);
    return;
  }
  fuzz::Require(folder.path().size() <= folder.kLongestPath && folder.path().starts_with(parent) &&
                ParseVolumePath(folder.path()) == 0 && folder.path().ends_with(u'\\'));
  fuzz::Require(static_cast<bool>(list.ReadDirectory(folder.path(), kFilters)));
  folder.Leave();
  fuzz::Require(folder.path() == parent);
}

}  // namespace
}  // namespace velk

// Each entry is a byte that says whether it is a folder, and a piece with its name in UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& machine = *new Machine;
  machine.drives.clear();
  sim::Drive& drive = machine.drives.emplace_back();
  drive.MakeFolder(u"p");
  fuzz::Input input{{reinterpret_cast<const std::byte*>(data), size}};
  std::vector<std::u16string> made;
  while (!input.empty()) {
    const bool as_folder = (input.Byte() & 1) != 0;
    const std::u16string name = NameOf(input.Piece());
    if (name.empty() || name == u"." || name == u"..") continue;
    const std::u16string path = u"p\\" + name;
    as_folder ? drive.MakeFolder(path) : drive.PutFile(path, TextBytes(name));
    made.push_back(name);
  }
  const FileSystemList list = *FileSystemList::Find();
  const std::vector<DirectoryEntry> entries = *list.ReadDirectory(kFolder, kFilters);
  fuzz::Require(entries.size() <= made.size() + 1);
  for (const DirectoryEntry& entry : entries) {
    fuzz::Require(entry.name != u".");
    fuzz::Require(entry.is_folder || entry.name.contains(u".cmo") || entry.name.contains(u".CMO"));
    fuzz::Require(!frontend::DirectoryLine(entry).empty());
    if (entry.is_folder) CheckWalk(list, entry, kFolder);
  }
  fuzz::Require(drive.open_files() == 0);
  return 0;
}
