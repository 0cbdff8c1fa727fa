// The numbered extension points through which board-specific behaviour enters the system, and their dispatcher.
//
// A hook's type carries the signature of its handlers, so a wrong handler or argument does not compile. Handlers are
// listed in driver/hook_table.cpp and run in that order, at the caller's task priority.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "base/status.h"
#include "engine/action_code.h"
#include "uefi/board/key_code.h"
#include "uefi/types.h"

namespace velk::engine {

class VariableImages;
struct ColorScheme;
struct MessageTableRecord;

template <typename Signature>
struct Hook {
  using Handler = Signature*;
  uint32_t id;
};

inline constexpr Hook<void()> HOOK_DRAW_POST_SCREEN{0xFFFF0001};
inline constexpr Hook<bool()> HOOK_CHECK_BOOT_PASSWORD{0xFFFF0002};
inline constexpr Hook<void()> HOOK_SETUP_ENTERED{0xFFFF0003};
inline constexpr Hook<void()> HOOK_RESUME_BOOT{0xFFFF0004};
inline constexpr Hook<void()> HOOK_ENGINE_ENTRY{0xFFFF0005};
inline constexpr Hook<void()> HOOK_STARTUP_FLOW_BEGIN{0xFFFF0006};
// The key is passed by value: no handler can change what the next one or the caller sees.
inline constexpr Hook<ActionCode(efi::KeyRecord)> HOOK_KEY_TO_ACTION{0xFFFF0007};
// Also runs inside timer notifications, so its handlers must not block.
inline constexpr Hook<void(efi::Event, void* context)> HOOK_POLL_POST_KEYS{0xFFFF0008};
inline constexpr Hook<void()> HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr Hook<void()> HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr Hook<void()> HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr Hook<void()> HOOK_AFTER_EFI_BOOT{0xFFFF000C};
// What a handler stores belongs to the save: its failure fails the save.
inline constexpr Hook<Status()> HOOK_AFTER_SAVE{0xFFFF000D};
inline constexpr Hook<void()> HOOK_AFTER_LOAD_DEFAULTS{0xFFFF000E};
inline constexpr Hook<void()> HOOK_POST_WAIT_TICK{0xFFFF000F};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_10{0xFFFF0010};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_11{0xFFFF0011};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_12{0xFFFF0012};
inline constexpr Hook<uint64_t(uint64_t)> HOOK_RESERVED_13{0xFFFF0013};
// Encodes the whole password field in place, the zeros after the text included.
inline constexpr Hook<void(std::span<char16_t>)> HOOK_ENCODE_PASSWORD{0xFFFF0014};
inline constexpr Hook<void(ColorScheme&)> HOOK_GET_COLOR_SCHEME{0xFFFF0015};
inline constexpr Hook<void()> HOOK_INPUT_REJECTED{0xFFFF0016};
inline constexpr Hook<void()> HOOK_AFTER_RESTORE_VARIABLES{0xFFFF0017};
inline constexpr Hook<void()> HOOK_DEFAULTS_CACHED{0xFFFF0018};
inline constexpr Hook<void()> HOOK_AFTER_DISCARD{0xFFFF0019};
inline constexpr Hook<void()> HOOK_VALUE_CHANGED{0xFFFF001A};
inline constexpr Hook<void()> HOOK_BBS_POPUP{0xFFFF001B};
inline constexpr Hook<void()> HOOK_BOOT_MENU_CLOSED{0xFFFF001C};
// Without a confirmation record the defaults are loaded unasked.
inline constexpr Hook<void(const VariableImages&, const MessageTableRecord*)> HOOK_LOAD_DEFAULTS{0xFFFF001D};
inline constexpr Hook<void()> HOOK_BEFORE_RESET{0xFFFF001E};
inline constexpr Hook<ActionCode(const PointerEvent*)> HOOK_MOUSE_TO_ACTION{0xFFFF001F};
inline constexpr Hook<void()> HOOK_BEFORE_BOOT_OPTION{0xFFFF0020};
inline constexpr Hook<void()> HOOK_TEXT_POST_SCREEN{0xFFFF0021};
inline constexpr Hook<void()> HOOK_SETUP_START{0xFFFF0022};
inline constexpr Hook<void()> HOOK_CONSOLE_REFRESHED{0xFFFF0023};
inline constexpr Hook<void(uint64_t, uint64_t)> HOOK_RESERVED_24{0xFFFF0024};
inline constexpr Hook<void()> HOOK_LOGO_HIDDEN{0xFFFF0025};
inline constexpr Hook<void()> HOOK_SETUP_START_LATE{0xFFFF0026};
inline constexpr Hook<void()> HOOK_RESERVED_27{0xFFFF0027};

// One row of the hook table. Only `Handlers` makes one, which ties the id to the type of the handlers behind it.
struct HookEntry {
  uint32_t id;
  const void* handlers;
  size_t count;
};

template <auto hook, decltype(hook)::Handler... handlers>
inline constexpr std::array<typename decltype(hook)::Handler, sizeof...(handlers)> kHandlerList{handlers...};

// The row that gives `hook` these handlers, in calling order.
template <auto hook, decltype(hook)::Handler... handlers>
constexpr HookEntry Handlers() {
  return {hook.id, kHandlerList<hook, handlers...>.data(), sizeof...(handlers)};
}

// Makes `table`, which must outlive every dispatch, the table in use. Until then no hook has an entry.
void ConnectHookTable(std::span<const HookEntry> table);

// The first row with this id, or null.
const HookEntry* FindHookEntry(uint32_t id);

// The hook's handlers; nothing, as opposed to an empty list, when the table has no entry for it.
template <typename Signature>
std::optional<std::span<Signature* const>> FindHookHandlers(Hook<Signature> hook) {
  const HookEntry* entry = FindHookEntry(hook.id);
  if (entry == nullptr) return std::nullopt;
  return std::span{static_cast<Signature* const*>(entry->handlers), entry->count};
}

// Hands `call` each handler in turn. `fallback`, which may be null, stands in only for a hook without an entry.
template <typename Signature>
void ForEachHookHandler(Hook<Signature> hook, std::type_identity_t<Signature*> fallback, auto call) {
  if (const auto handlers = FindHookHandlers(hook)) {
    for (Signature* handler : *handlers) call(handler);
  } else if (fallback != nullptr) {
    call(fallback);
  }
}

template <typename... Parameters>
void InvokeHookWithArgs(Hook<void(Parameters...)> hook, std::type_identity_t<void (*)(Parameters...)> fallback,
                        std::type_identity_t<Parameters>... arguments) {
  ForEachHookHandler(hook, fallback, [&](auto handler) { handler(arguments...); });
}

void InvokeHook(Hook<void()> hook, void (*fallback)() = nullptr);

// Runs every handler, even after a failure, and returns the first failure.
Status InvokeStatusHook(Hook<Status()> hook);

// The result of the last handler; zero when none ran.
template <typename Value, typename Parameter>
Value InvokeHookReturnLast(Hook<Value(Parameter)> hook, std::type_identity_t<Value (*)(Parameter)> fallback,
                           std::type_identity_t<Parameter> argument) {
  Value result{};
  ForEachHookHandler(hook, fallback, [&](auto handler) { result = handler(argument); });
  return result;
}

// Runs every handler of HOOK_CHECK_BOOT_PASSWORD; true when any of them answers true.
bool InvokeCheckBootPasswordHook(bool (*fallback)() = nullptr);

// Runs HOOK_POLL_POST_KEYS. It is the notify function of the start-up timers.
void EFIAPI PollPostKeysHook(efi::Event event, void* context);

// Placeholders for tables that need a handler where there is nothing to do.
void EmptyFunction();
uint64_t ReturnZero(uint64_t argument);

}  // namespace velk::engine
