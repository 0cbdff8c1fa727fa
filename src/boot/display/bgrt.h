// The ACPI boot graphics resource table, through which the operating system finds the logo that the firmware showed.
#pragma once

#include <cstddef>

#include "base/status.h"
#include "platform/pool.h"
#include "uefi/acpi.h"

namespace velk::boot {

// Captures the logo area from the screen as a 24-bit BMP file, in a buffer of at least 4 MiB.
Result<PoolPtr<std::byte>> BuildLogoBmp();

// The table's status never says "displayed": the screen is cleared before anything is booted.
efi::BootGraphicsTable BuildBgrtTable(const void* image, size_t x, size_t y);

// Publishes `image`, shown at (`x`, `y`), in place of any earlier one. Does nothing without the ACPI table protocol.
void InstallBgrt(PoolPtr<std::byte> image, size_t x, size_t y);

// For when something has drawn over the logo.
void InvalidateBgrt();

// Withdraws the table and frees its image.
void RemoveBgrt();

// What the provider of the start-up screen is handed. It may put a table and key of its own there, the table and its
// image in pool memory.
struct SharedBgrtData {
  efi::BootGraphicsTable** table;
  size_t* key;
};
SharedBgrtData ShareBgrtData();

}  // namespace velk::boot
