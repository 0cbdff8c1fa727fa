// Progress and error codes for the board's code display and event log.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class StatusCodeType : uint32_t { kProgress = 0x00000001, kMinorError = 0x40000002, kMajorError = 0x80000002 };

struct StatusCodeProtocol {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status(EFIAPI* ReportStatusCode)(StatusCodeType type, uint32_t value, uint32_t instance, const Guid* caller,
                                   const void* data);
};

}  // namespace velk::efi
