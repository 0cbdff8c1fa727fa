#include "simulator/hii/package_list.h"

#include "base/byte_reader.h"
#include "base/text.h"

namespace velk::sim {
namespace {

using Block = efi::HiiStringBlock;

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
