// Unpacks arbitrary bytes as a zip archive. An entry that comes out has the size and checksum of its header, and the
// name that would be written to a drive has no folders and ends in ".cap" or ".CAP".
#include <zlib.h>

#include "fuzz/fuzzing.h"
#include "update/net/zip_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  const Bytes archive = BytesAt(data, size);
  const auto entry = update::UnpackFirstEntry(archive);
  if (!entry) return 0;
  fuzz::Require(entry->data.size() == *ReadAt<uint32_t>(archive, 22));
  const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(entry->data.data()), uInt(entry->data.size()));
  fuzz::Require(checksum == *ReadAt<uint32_t>(archive, 14));
  const std::u16string name = update::CapsuleFileName(entry->name);
  if (name.empty()) return 0;
  fuzz::Require(name.find_first_of(u"\\/") == std::u16string::npos && name.size() > 4);
  fuzz::Require(name.ends_with(u".cap") || name.ends_with(u".CAP"));
  return 0;
}
