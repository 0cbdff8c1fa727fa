// The boot, driver and legacy orders that loading the defaults brings back. The board stores them.
#pragma once

#include <cstdint>

#include "base/buffer.h"
#include "platform/variables.h"

namespace velk::engine {

inline constexpr VariableId kDefaultBootOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableId kDefaultDriverOrder{u"DefaultDriverOrder", "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr VariableId kDefaultLegacyOrder{u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

// The default of one of the three order variables; empty when it has none.
Buffer ReadDefaultOrder(uint32_t order);

}  // namespace velk::engine
