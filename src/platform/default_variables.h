// The variables in which the board keeps the defaults that setup can load.
#pragma once

#include "platform/variables.h"

namespace velk {

// The vendor of the variables that hold the standard and the manufacturing defaults.
inline constexpr Guid kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

inline constexpr VariableId kDefaultBootOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableId kDefaultDriverOrder{u"DefaultDriverOrder", "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr VariableId kDefaultLegacyOrder{u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

}  // namespace velk
