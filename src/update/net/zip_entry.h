// The first entry of a zip archive, when it is deflated data with its sizes and checksum in its local header.
#pragma once

#include <string>

#include "base/buffer.h"

namespace velk::update {

struct ZipEntry {
  // As stored: it may hold folders.
  std::u16string name;
  Buffer data;
};

// Refuses an archive that is cut, an entry without a name, data or size, data that does not inflate to exactly the
// size given (kVolumeCorrupted), and a wrong checksum (kCrcError).
Result<ZipEntry> UnpackFirstEntry(Bytes archive);

// The entry's file name without its folders, when it is fit to be written to a drive: it ends in ".cap" or ".CAP"
// and holds no control character. Empty otherwise.
std::u16string CapsuleFileName(std::u16string_view entry_name);

}  // namespace velk::update
