// The format of "LegacyDevOrder": a sequence of groups, each with a BBS device type and the devices of that type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/buffer.h"
#include "platform/variables.h"

namespace velk::engine {

inline constexpr VariableId kLegacyDevOrder{u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};

struct LegacyGroup {
  static constexpr size_t kHeadSize = 6;

  size_t offset = 0;
  uint32_t device_type = 0;
  std::vector<uint16_t> devices;  // The low byte indexes the BBS table; a high byte of 0xFF means disabled.

  size_t size() const { return kHeadSize + devices.size() * sizeof(uint16_t); }
};

// The group at `offset`, unless its head or its entries leave `order` or its length is zero or odd.
std::optional<LegacyGroup> ReadLegacyGroup(Bytes order, size_t offset);

// The groups up to the first that is not valid.
std::vector<LegacyGroup> ReadLegacyGroups(Bytes order);

}  // namespace velk::engine
