// `Status` for operations that only succeed or fail, `Result<T>` for those that also give a value, and `TRY`.
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "uefi/status.h"

namespace velk {

using efi::Status;

// A warning is not a failure.
constexpr bool Failed(Status status) { return (std::to_underlying(status) & efi::kErrorBit) != 0; }
constexpr bool Succeeded(Status status) { return !Failed(status); }

// Drops an outcome on purpose, and says why that is right: `Ignore(console->EnableCursor(console, false), "a cursor
// that stays on only looks untidy")`. The reason is for the reader; the style check refuses a call without one.
template <typename Outcome, size_t kReasonSize>
constexpr void Ignore(const Outcome& /*outcome*/, const char (& /*reason*/)[kReasonSize]) {}

// For work that goes on after a failure but must still report it.
constexpr void KeepFirstFailure(Status& first, Status next) {
  if (Succeeded(first) && Failed(next)) first = next;
}

// A value, or the failure that kept it from being made. Reading the value of a failure traps.
template <typename T>
class [[nodiscard]] Result {
 public:
  template <typename U = T>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Status> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>)
  constexpr Result(U&& value) : value_(std::in_place, std::forward<U>(value)) {}
  constexpr Result(Status failure) : status_(failure) {
    if (Succeeded(failure)) __builtin_trap();
  }

  constexpr bool ok() const { return value_.has_value(); }
  constexpr explicit operator bool() const { return ok(); }
  constexpr Status status() const { return status_; }

  template <typename Self>
  constexpr auto&& operator*(this Self&& self) {
    if (!self.ok()) __builtin_trap();
    return *std::forward<Self>(self).value_;
  }
  constexpr auto* operator->(this auto&& self) { return &*self; }

  template <typename Self>
  constexpr T value_or(this Self&& self, T fallback) {
    return self.ok() ? *std::forward<Self>(self) : std::move(fallback);
  }

 private:
  std::optional<T> value_;
  Status status_ = Status::kSuccess;
};

namespace try_internal {

constexpr Status StatusOf(Status status) { return status; }
constexpr void ValueOf(Status) {}

template <typename T>
constexpr Status StatusOf(const Result<T>& result) {
  return result.status();
}
template <typename T>
constexpr T ValueOf(Result<T>&& result) {
  return *std::move(result);
}

}  // namespace try_internal
}  // namespace velk

// Returns the failure of a `Status` or `Result` from the enclosing function; otherwise gives the result's value.
#define TRY(...) VELK_TRY_AS(VELK_JOIN(tried_, __COUNTER__), __VA_ARGS__)

#define VELK_TRY_AS(name, ...)                                                                             \
  ({                                                                                                       \
    auto name = (__VA_ARGS__);                                                                             \
    if (::velk::Failed(::velk::try_internal::StatusOf(name))) return ::velk::try_internal::StatusOf(name); \
    ::velk::try_internal::ValueOf(std::move(name));                                                        \
  })
#define VELK_JOIN(left, right) VELK_JOIN_EXPANDED(left, right)
#define VELK_JOIN_EXPANDED(left, right) left##right
