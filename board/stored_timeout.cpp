#include "board/stored_timeout.h"

#include "platform/events.h"
#include "platform/variables.h"
#include "resources/board_ids.h"
#include "uefi/board/event_groups.h"

namespace velk::board {
namespace {

constexpr VariableId kTimeout = places::kPromptTimeout.variable;
constexpr VariableId kKeptTimeout{u"KeptTimeout", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};

void EFIAPI KeepTimeout(efi::Event, void*) {
  if (const auto seconds = ReadVariable(kTimeout))
    Ignore(WriteVariable(kKeptTimeout, efi::kPersistentBootOnly, *seconds));
}

}  // namespace

Status RestoreTimeout() {
  const auto seconds = ReadVariableAs<uint16_t>(kKeptTimeout).value_or(defaults::kPromptTimeout);
  TRY(WriteVariable(kTimeout, efi::kPersistentRuntime, BytesOf(seconds)));
  TRY(Event::WatchProtocol(efi::kAfterSaveGroup, KeepTimeout)).Release();
  return Status::kSuccess;
}

}  // namespace velk::board
