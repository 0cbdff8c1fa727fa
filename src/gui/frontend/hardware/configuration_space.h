// The board's window onto the PCI configuration space.
#pragma once

#include "uefi/types.h"

namespace velk::frontend {

inline constexpr efi::PhysicalAddress kConfigurationSpace = 0xF8000000;

constexpr efi::PhysicalAddress ConfigurationAddress(size_t bus, size_t device, size_t function, size_t offset) {
  return kConfigurationSpace + (bus << 20 | device << 15 | function << 12 | offset);
}

}  // namespace velk::frontend
