#include "base/byte_reader.h"

#include "base/text.h"

namespace velk {

Result<std::u16string> ByteReader::ReadTerminatedText() {
  std::u16string text = TextFromBytes(Rest());
  TRY(Skip(TerminatedBytesOf(text).size()));
  return text;
}

Result<std::string> ByteReader::ReadTerminatedAscii() {
  std::string text = AsciiFromBytes(Rest());
  TRY(Skip(text.size() + 1));
  return text;
}

}  // namespace velk
