// The folder that the profile page shows, and the names that may be used in it.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system_list.h"

namespace velk::frontend {

// "fsN:\" and the folders on the way, each followed by a backslash. It never leaves its volume.
class ProfileFolder {
 public:
  // Longer paths are not entered.
  static constexpr size_t kLongestPath = 349;

  explicit ProfileFolder(std::u16string volume) : path_(std::move(volume)) {}

  const std::u16string& path() const { return path_; }
  // Refuses, and stays, where `name` is no plain name or the path would grow too long.
  bool Enter(std::u16string_view name);
  // To the folder that holds this one; at the volume's root, nowhere.
  void Leave();
  std::u16string FileNamed(std::u16string_view name) const { return path_ + std::u16string{name}; }

 private:
  std::u16string path_;
};

// A name that stays in the folder: not empty, and without a separator, a colon or "..".
bool IsPlainName(std::u16string_view name);

// The row of the file list that shows `entry`.
std::u16string DirectoryLine(const DirectoryEntry& entry);

}  // namespace velk::frontend
