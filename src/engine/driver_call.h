// Keeps track of the calls into other drivers, for only during one may a driver use `BrowserCallback`.
#pragma once

#include <cstdint>
#include <optional>

#include "base/scope.h"
#include "engine/forms/records.h"
#include "uefi/hii.h"

namespace velk::engine {

// On whose behalf a driver is called, and about which variable.
struct CallbackContext {
  efi::HiiHandle handle = nullptr;
  uint32_t variable_index = kNoVariable;
};

// Marks a call into a driver for the length of a scope. Calls nest, and one without a context keeps the enclosing one.
class [[nodiscard]] ScopedDriverCall {
 public:
  ScopedDriverCall();
  explicit ScopedDriverCall(CallbackContext context);
  ~ScopedDriverCall();
  ScopedDriverCall(const ScopedDriverCall&) = delete;
  ScopedDriverCall& operator=(const ScopedDriverCall&) = delete;

 private:
  ScopedValue<std::optional<CallbackContext>> enclosing_;
};

// None unless the engine is inside a driver call.
std::optional<CallbackContext> CurrentCallbackContext();

}  // namespace velk::engine
