#include "simulator/hii/package_list.h"

#include <string_view>

#include "base/byte_reader.h"
#include "base/text.h"

namespace velk::sim {
namespace {

using Block = efi::HiiStringBlock;

// The compressed form of a string as firmware reads it: plain ASCII, a byte a character.
Result<std::u16string> ReadCompressedText(ByteReader& reader) {
  constexpr std::u16string_view kLineControls = u"\t\n\r";
  constexpr uint8_t kFirstPrintable = 0x20;
  constexpr uint8_t kLastPrintable = 0x7E;
  std::u16string text;
  for (;;) {
    const auto byte = TRY(reader.Read<uint8_t>());
    if (byte == 0) return text;
    if ((byte < kFirstPrintable || byte > kLastPrintable) && !kLineControls.contains(char16_t{byte})) {
      return Status::kUnsupported;
    }
    text += char16_t{byte};
  }
}

ByteVector StringBlocks(const StringTable& table) {
  ByteVector blocks;
  efi::StringId next = 1;
  for (const auto& [id, text] : table.strings) {
    if (id != next) {
      blocks.append_range(BytesOf(Block::kSkip2));
      blocks.append_range(BytesOf(static_cast<uint16_t>(id - next)));
    }
    blocks.append_range(BytesOf(Block::kStringUcs2));
    blocks.append_range(TerminatedBytesOf(text));
    next = id + 1;
  }
  blocks.append_range(BytesOf(Block::kEnd));
  return blocks;
}

Status ReadStringBlocks(ByteReader reader, StringTable& table) {
  for (efi::StringId id = 1;;) {
    switch (TRY(reader.Read<Block>())) {
      case Block::kEnd:
        return Status::kSuccess;
      case Block::kStringScsu:
        table.compact.insert(id);
        table.strings[id++] = TRY(ReadCompressedText(reader));
        break;
      case Block::kStringUcs2:
        table.strings[id++] = TRY(reader.ReadTerminatedText());
        break;
      case Block::kDuplicate:
        table.strings[id++] = table.strings[TRY(reader.Read<efi::StringId>())];
        break;
      case Block::kSkip1:
        id += TRY(reader.Read<uint8_t>());
        break;
      case Block::kSkip2:
        id += TRY(reader.Read<uint16_t>());
        break;
      default:
        return Status::kUnsupported;
    }
  }
}

}  // namespace

std::u16string AsWrittenOverCompact(std::u16string_view text) {
  constexpr char16_t kLowByte = 0xFF;
  std::u16string written;
  for (const char16_t character : text) written += static_cast<char16_t>(static_cast<int8_t>(character & kLowByte));
  return written;
}

ByteVector MakePackage(efi::HiiPackageType type, Bytes body) {
  ByteVector package = ToVector(
      BytesOf(efi::HiiPackageHeader::Of(type, static_cast<uint32_t>(sizeof(efi::HiiPackageHeader) + body.size()))));
  package.append_range(body);
  return package;
}

ByteVector MakeStringPackage(const StringTable& table) {
  const Bytes language = BytesAt(table.language.c_str(), table.language.size() + 1);
  const auto header_size = static_cast<uint32_t>(sizeof(efi::HiiStringPackageHeader) + language.size());
  const efi::HiiStringPackageHeader header{
      .header_size = header_size, .string_info_offset = header_size, .language_name = 1};
  ByteVector body = ToVector(BytesOf(header).subspan(sizeof(header.header)));
  body.append_range(language);
  body.append_range(StringBlocks(table));
  return MakePackage(efi::HiiPackageType::kStrings, body);
}

ByteVector MakePackageList(const Guid& guid, const std::vector<ByteVector>& packages) {
  ByteVector list(sizeof(efi::HiiPackageListHeader));
  for (const ByteVector& package : packages) list.append_range(package);
  list.append_range(MakePackage(efi::HiiPackageType::kEnd, {}));
  CopyBytes(list, BytesOf(efi::HiiPackageListHeader{guid, static_cast<uint32_t>(list.size())}));
  return list;
}

efi::HiiPackageType TypeOfPackage(Bytes package) { return ReadAt<efi::HiiPackageHeader>(package, 0)->type; }

Result<std::vector<ByteVector>> SplitPackageList(const efi::HiiPackageListHeader* list) {
  const auto header = TRY(ReadAt<efi::HiiPackageListHeader>(BytesAt(list, sizeof(*list)), 0));
  ByteReader reader{BytesAt(list, header.length)};
  TRY(reader.Skip(sizeof(header)));
  std::vector<ByteVector> packages;
  for (;;) {
    const auto package = TRY(reader.Peek<efi::HiiPackageHeader>());
    if (package.type == efi::HiiPackageType::kEnd) return packages;
    if (package.length() < sizeof(package)) return Status::kInvalidParameter;
    packages.push_back(ToVector(TRY(reader.Take(package.length()))));
  }
}

Result<StringTable> ParseStringPackage(Bytes package) {
  ByteReader reader{package};
  const auto header = TRY(reader.Read<efi::HiiStringPackageHeader>());
  StringTable table{.language = TRY(reader.ReadTerminatedAscii())};
  ByteReader blocks{package};
  TRY(blocks.Skip(header.string_info_offset));
  TRY(ReadStringBlocks(blocks, table));
  return table;
}

}  // namespace velk::sim
