// The supplies that the board measures through a protocol each.
#pragma once

#include "base/format.h"
#include "platform/protocols.h"
#include "uefi/board/readings.h"

namespace velk::frontend {

// 0 when the board does not measure it.
inline uint64_t ReadSupplyMillivolts(const Guid& supply) {
  uint64_t millivolts = 0;
  const auto* meter = static_cast<const efi::VoltageProtocol*>(LocateInterface(supply).value_or(nullptr));
  return meter && Succeeded(meter->Read(&millivolts)) ? millivolts : 0;
}

// With three decimals and no unit.
inline std::u16string FormatVolts(uint64_t millivolts) {
  constexpr uint64_t kPerVolt = 1000;
  return Format(u"%d.%03d", millivolts / kPerVolt, millivolts % kPerVolt);
}

}  // namespace velk::frontend
