#include "boot/item_control.h"

#include "platform/variables.h"

namespace velk::boot {
namespace {

constexpr VariableId kItemControl{u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
constexpr size_t kItemControlSize = 29;

}  // namespace

std::optional<uint8_t> ReadItemControl(BoardItem item) {
  const auto items = ReadVariableAs<std::array<uint8_t, kItemControlSize>>(kItemControl);
  return items ? std::optional{(*items)[std::to_underlying(item)]} : std::nullopt;
}

}  // namespace velk::boot
