/*
 * Gives tests whole-file reads and writes and builds full paths from the source and build folders
 * that are compiled in. Any failed open, read or write prints the path with the system's error and
 * aborts.
 */
#include "support/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace velk::test {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

void Require(bool succeeded, const std::string& path) {
  if (succeeded) return;
  std::perror(path.c_str());
  std::abort();
}

File Open(const std::string& path, const char* mode) {
  File file{std::fopen(path.c_str(), mode), &std::fclose};
  Require(file != nullptr, path);
  return file;
}

}  // namespace

std::string SourcePath(std::string_view relative) { return std::string{VELK_SOURCE_DIR "/"}.append(relative); }

std::string BuildPath(std::string_view relative) { return std::string{VELK_BUILD_DIR "/"}.append(relative); }

std::vector<std::byte> ReadFile(const std::string& path) {
  const File file = Open(path, "rb");
  std::vector<std::byte> bytes(std::filesystem::file_size(path));
  // The whole file is one element, so a short read counts as a failure. An empty file would give 0
  // elements and is let through first.
  Require(bytes.empty() || std::fread(bytes.data(), bytes.size(), 1, file.get()) == 1, path);
  return bytes;
}

void WriteFile(const std::string& path, std::span<const std::byte> bytes) {
  // Made absolute first because a bare file name has an empty parent path.
  std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
  const File file = Open(path, "wb");
  Require(bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1, path);
}

}  // namespace velk::test
