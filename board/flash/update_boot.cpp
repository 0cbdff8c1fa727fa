#include "board/flash/update_boot.h"

#include "base/bytes.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/variables.h"
#include "uefi/hob.h"

namespace velk::board {
namespace {

// The start-up flow reads the boot flow from here; this one opens setup at once, where the update takes over.
constexpr VariableId kBootFlow{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};
constexpr uint32_t kFlashUpdateFlow = 0xA001;

bool IsUpdateBoot() {
  const efi::HandoffHob* handoff = GetHobList();
  return handoff &&
         (handoff->boot_mode == efi::BootMode::kFlashUpdate || handoff->boot_mode == efi::BootMode::kRecovery);
}

}  // namespace

void RequestUpdateAtUpdateBoot() {
  if (!IsUpdateBoot()) return;
  LogFailure(u"Asking for the update at a flash-update boot",
             WriteVariable(kBootFlow, efi::kVolatileBootOnly, BytesOf(kFlashUpdateFlow)));
}

}  // namespace velk::board
