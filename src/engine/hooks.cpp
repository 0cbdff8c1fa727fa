#include "engine/hooks.h"

#include <algorithm>

#include "engine/engine_state.h"

namespace velk::engine {

void ConnectHookTable(std::span<const HookEntry> table) { Engine().tables.hooks = table; }

const HookEntry* FindHookEntry(uint32_t id) {
  const std::span<const HookEntry> table = Engine().tables.hooks;
  const auto entry = std::ranges::find(table, id, &HookEntry::id);
  return entry == table.end() ? nullptr : &*entry;
}

void InvokeHook(Hook<void()> hook, void (*fallback)()) { InvokeHookWithArgs(hook, fallback); }

Status InvokeStatusHook(Hook<Status()> hook) {
  Status first_failure = Status::kSuccess;
  ForEachHookHandler(hook, nullptr, [&](auto handler) { KeepFirstFailure(first_failure, handler()); });
  return first_failure;
}

bool InvokeCheckBootPasswordHook(bool (*fallback)()) {
  bool result = false;
  ForEachHookHandler(HOOK_CHECK_BOOT_PASSWORD, fallback, [&](auto handler) { result |= handler(); });
  return result;
}

void EFIAPI PollPostKeysHook(efi::Event event, void* context) {
  InvokeHookWithArgs(HOOK_POLL_POST_KEYS, nullptr, event, context);
}

void EmptyFunction() {}

uint64_t ReturnZero(uint64_t /*argument*/) { return 0; }

}  // namespace velk::engine
