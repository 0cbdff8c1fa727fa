// setup_data_compiler PACKAGE_LIST OUTPUT: compiles the forms that the board installs into the setup data.
#include <cstdio>

#include "base/format.h"
#include "tools/setup_data_compiler/board_records.h"
#include "tools/setup_data_compiler/setup_data_writer.h"

namespace velk::tools {
namespace {

Result<Buffer> ReadFile(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return Status::kNotFound;
  Buffer content;
  Status status = Status::kSuccess;
  std::array<std::byte, BUFSIZ> block;
  while (const size_t size = std::fread(block.data(), 1, block.size(), file))
    KeepFirstFailure(status, content.Append(Bytes{block}.first(size)));
  if (std::ferror(file)) status = Status::kDeviceError;
  std::fclose(file);
  TRY(status);
  return content;
}

Status WriteFile(const char* path, Bytes bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return Status::kAccessDenied;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? Status::kSuccess : Status::kDeviceError;
}

Status Compile(const char* input, const char* output) {
  return WriteFile(output, WriteSetupData(TRY(CompileBoardRecords(TRY(ReadFile(input))))));
}

}  // namespace
}  // namespace velk::tools

int main(int count, char** arguments) {
  const velk::Status status =
      count == 3 ? velk::tools::Compile(arguments[1], arguments[2]) : velk::Status::kInvalidParameter;
  if (velk::Succeeded(status)) return 0;
  std::fprintf(stderr, "setup_data_compiler: %s\n", velk::Narrow(velk::Format(u"%r", status)).c_str());
  return 1;
}
