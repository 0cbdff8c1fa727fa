#include "boot/records/load_option.h"

#include "base/byte_reader.h"

namespace velk::boot {

bool LoadOption::IsLegacy() const { return IsLegacyPath(device_path); }

Result<LoadOption> ParseLoadOption(Bytes bytes) {
  ByteReader reader{bytes};
  LoadOption option;
  option.attributes = TRY(reader.Read<uint32_t>());
  const auto paths_size = TRY(reader.Read<uint16_t>());
  option.description = TRY(reader.ReadTerminatedText());
  const Bytes paths = TRY(reader.Take(paths_size));
  option.device_path = TRY(DevicePath::Parse(paths));
  option.further_paths = TRY(Buffer::CopyOf(paths.subspan(option.device_path.bytes().size())));
  option.optional_data = TRY(Buffer::CopyOf(reader.Rest()));
  return option;
}

bool IsLegacyPath(const DevicePath& path) {
  constexpr uint16_t kWithoutTopBit = 0x7FFF;
  const auto first = path.FirstNode();
  return first && (std::to_underlying(first->kind) & kWithoutTopBit) == std::to_underlying(efi::NodeKind::kBbs);
}

}  // namespace velk::boot
