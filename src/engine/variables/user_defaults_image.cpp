#include "engine/variables/user_defaults_image.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/byte_reader.h"
#include "base/text.h"

namespace velk::engine {
namespace {

constexpr size_t kNameLength = 40;

struct [[gnu::packed]] RecordHead {
  uint32_t index;
  uint16_t size;
  std::array<std::byte, sizeof(Guid)> vendor;
  std::array<std::byte, kNameLength * sizeof(char16_t)> name;
};
static_assert(sizeof(RecordHead) == 102);

bool FitsRecord(const UserDefault& value) { return value.data.size() <= std::numeric_limits<uint16_t>::max(); }

Status AppendRecord(Buffer& image, const UserDefault& value) {
  RecordHead head{value.index, static_cast<uint16_t>(value.data.size()), {}, {}};
  CopyBytes(head.vendor, BytesOf(value.id.vendor));
  CopyBytes(head.name, TextBytes(value.id.name));
  TRY(image.Append(BytesOf(head)));
  return image.Append(value.data);
}

Result<UserDefault> ReadRecord(ByteReader& reader) {
  const auto head = TRY(reader.Read<RecordHead>());
  const auto vendor = TRY(ReadAt<Guid>(head.vendor, 0));
  const Bytes data = TRY(reader.Take(head.size));
  return UserDefault{head.index, {TextFromBytes(head.name), vendor}, data};
}

}  // namespace

bool UserDefault::Names(const VariableId& other) const {
  return id.vendor == other.vendor && id.name == other.name.substr(0, kNameLength);
}

Result<Buffer> BuildUserDefaultsImage(std::span<const UserDefault> values) {
  const auto count = static_cast<uint32_t>(std::ranges::count_if(values, FitsRecord));
  Buffer image = TRY(Buffer::CopyOf(BytesOf(count)));
  for (const UserDefault& value : values) {
    if (FitsRecord(value)) TRY(AppendRecord(image, value));
  }
  return image;
}

std::vector<UserDefault> ParseUserDefaultsImage(Bytes image) {
  ByteReader reader{image};
  const uint32_t count = reader.Read<uint32_t>().value_or(0);
  std::vector<UserDefault> values;
  while (values.size() < count) {
    auto value = ReadRecord(reader);
    if (!value) break;
    values.push_back(*std::move(value));
  }
  return values;
}

}  // namespace velk::engine
