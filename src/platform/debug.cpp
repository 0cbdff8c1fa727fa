#include "platform/debug.h"

#include "platform/protocols.h"
#include "uefi/board/debug_log.h"

namespace velk {

void DebugPrintLine(std::u16string_view line) {
  if (auto* log = FindProtocol<efi::DebugLogProtocol>()) log->Write((Narrow(line) + '\n').c_str());
}

void LogFailure(std::u16string_view what, Status status) {
  if (Failed(status)) DebugPrint(u"%s failed: %r", what, status);
}

}  // namespace velk
