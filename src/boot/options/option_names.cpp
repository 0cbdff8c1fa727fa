#include "boot/options/option_names.h"

#include "base/format.h"
#include "platform/collation.h"

namespace velk::boot {

Result<std::vector<NumberedVariable>> FindNumberedVariables(std::span<const VariableName> names,
                                                            std::u16string_view prefix) {
  constexpr size_t kDigits = 4;
  auto* collation = TRY(LocateCollationProtocol());
  const std::u16string pattern = Format(u"%s*", prefix);
  std::vector<NumberedVariable> found;
  for (const VariableName& variable : names) {
    const std::u16string_view name = variable.name;
    if (variable.vendor != efi::kGlobalVariableGuid || name.size() != prefix.size() + kDigits) continue;
    if (!collation->MetaiMatch(collation, variable.name.c_str(), pattern.c_str())) continue;
    if (const auto number = ParseUnsigned(name.substr(prefix.size()), kHexadecimal)) {
      found.push_back({variable, static_cast<uint16_t>(*number)});
    }
  }
  return found;
}

}  // namespace velk::boot
