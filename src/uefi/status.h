// The UEFI status codes: the one vocabulary for failures, in firmware calls and in our own.
#pragma once

#include <cstdint>

namespace velk::efi {

inline constexpr uint64_t kErrorBit = uint64_t{1} << 63;

enum class [[nodiscard]] Status : uint64_t {
  kSuccess = 0,

  kWarnUnknownGlyph = 1,
  kWarnDeleteFailure = 2,
  kWarnWriteFailure = 3,
  kWarnBufferTooSmall = 4,

  kLoadError = kErrorBit | 1,
  kInvalidParameter = kErrorBit | 2,
  kUnsupported = kErrorBit | 3,
  kBadBufferSize = kErrorBit | 4,
  kBufferTooSmall = kErrorBit | 5,
  kNotReady = kErrorBit | 6,
  kDeviceError = kErrorBit | 7,
  kWriteProtected = kErrorBit | 8,
  kOutOfResources = kErrorBit | 9,
  kVolumeCorrupted = kErrorBit | 10,
  kVolumeFull = kErrorBit | 11,
  kNoMedia = kErrorBit | 12,
  kMediaChanged = kErrorBit | 13,
  kNotFound = kErrorBit | 14,
  kAccessDenied = kErrorBit | 15,
  kNoResponse = kErrorBit | 16,
  kNoMapping = kErrorBit | 17,
  kTimeout = kErrorBit | 18,
  kNotStarted = kErrorBit | 19,
  kAlreadyStarted = kErrorBit | 20,
  kAborted = kErrorBit | 21,
  kIcmpError = kErrorBit | 22,
  kTftpError = kErrorBit | 23,
  kProtocolError = kErrorBit | 24,
  kIncompatibleVersion = kErrorBit | 25,
  kSecurityViolation = kErrorBit | 26,
  kCrcError = kErrorBit | 27,
  kEndOfMedia = kErrorBit | 28,
  kEndOfFile = kErrorBit | 31,
  kInvalidLanguage = kErrorBit | 32,
  kCompromisedData = kErrorBit | 33,
  // Of the network protocols.
  kConnectionFin = kErrorBit | 104,
  kConnectionReset = kErrorBit | 105,
  kConnectionRefused = kErrorBit | 106,
};

}  // namespace velk::efi
