#include "engine/variables/legacy_order.h"

#include "base/byte_reader.h"

namespace velk::engine {
namespace {

Result<LegacyGroup> ParseGroup(Bytes order, size_t offset) {
  ByteReader reader{order};
  TRY(reader.Skip(offset));
  LegacyGroup group{.offset = offset, .device_type = TRY(reader.Read<uint32_t>()), .devices = {}};
  const auto length = TRY(reader.Read<uint16_t>());
  if (length == 0 || length % sizeof(uint16_t) != 0) return Status::kInvalidParameter;
  ByteReader devices{TRY(reader.Take(length - sizeof(length)))};
  while (!devices.AtEnd()) group.devices.push_back(TRY(devices.Read<uint16_t>()));
  return group;
}

}  // namespace

std::optional<LegacyGroup> ReadLegacyGroup(Bytes order, size_t offset) {
  auto group = ParseGroup(order, offset);
  if (!group) return std::nullopt;
  return *std::move(group);
}

std::vector<LegacyGroup> ReadLegacyGroups(Bytes order) {
  std::vector<LegacyGroup> groups;
  size_t offset = 0;
  while (auto group = ReadLegacyGroup(order, offset)) {
    offset += group->size();
    groups.push_back(*std::move(group));
  }
  return groups;
}

}  // namespace velk::engine
