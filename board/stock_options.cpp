#include "board/stock_options.h"

#include <algorithm>

#include "base/text.h"
#include "platform/variables.h"

namespace velk::board {
namespace {

constexpr uint32_t kHiddenApplication = 0x108;
constexpr size_t kKeyOptionNumberOffset = 8;

std::optional<uint64_t> NumberAfter(std::u16string_view prefix, const VariableName& variable) {
  if (variable.vendor != efi::kGlobalVariableGuid || !variable.name.starts_with(prefix)) return std::nullopt;
  return ParseUnsigned(variable.name.substr(prefix.size()), kHexadecimal);
}

template <PlainValue T>
Result<T> FieldOf(const VariableId& variable, size_t offset) {
  return ReadAt<T>(TRY(ReadVariable(variable)), offset);
}

Status RemoveKeysOf(uint64_t option, std::span<const VariableName> variables) {
  for (const VariableName& key : variables) {
    if (!NumberAfter(u"Key", key)) continue;
    if (const auto named = FieldOf<uint16_t>(key, kKeyOptionNumberOffset); named && *named == option) {
      TRY(DeleteVariable(key));
    }
  }
  return Status::kSuccess;
}

Status RemoveFromOrder(uint64_t option) {
  constexpr VariableId kBootOrder{u"BootOrder"};
  Buffer order = ReadVariable(kBootOrder).value_or({});
  const std::span<uint16_t> numbers = order.As<uint16_t>();
  const size_t kept = numbers.size() - std::ranges::remove(numbers, option).size();
  return ReplaceVariable(kBootOrder, efi::kPersistentRuntime, std::as_bytes(numbers.first(kept)));
}

}  // namespace

Status RemoveStockBootOptions() {
  const std::vector<VariableName> variables = TRY(ListVariables());
  for (const VariableName& variable : variables) {
    const auto number = NumberAfter(u"Boot", variable);
    if (!number || (FieldOf<uint32_t>(variable, 0).value_or(0) & kHiddenApplication) != kHiddenApplication) continue;
    TRY(DeleteVariable(variable));
    TRY(RemoveFromOrder(*number));
    TRY(RemoveKeysOf(*number, variables));
  }
  return Status::kSuccess;
}

}  // namespace velk::board
