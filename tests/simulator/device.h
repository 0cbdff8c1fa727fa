// What the parts of the simulated firmware have in common.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/status.h"
#include "uefi/types.h"

namespace velk::sim {

// Ends the test: the code under test did something that real firmware forbids or would crash on.
[[noreturn]] void Violation(std::string_view what);

inline void Require(bool condition, std::string_view what) {
  if (!condition) Violation(what);
}

// A part that exists once at a time, so that the plain functions of a UEFI table can find it.
template <typename Self>
class Device {
 public:
  static Self& Current() {
    Require(current_ != nullptr, "firmware call while the machine is off");
    return *static_cast<Self*>(current_);
  }

 private:
  // Only the part itself is made one.
  friend Self;
  Device() { current_ = this; }
  ~Device() { current_ = nullptr; }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  static inline Device* current_ = nullptr;
};

template <auto kMember>
struct Thunk;

template <typename Owner, typename Outcome, typename... Arguments, Outcome (Owner::*kMember)(Arguments...)>
struct Thunk<kMember> {
  static Outcome EFIAPI Service(Arguments... arguments) { return (Owner::Current().*kMember)(arguments...); }

  template <typename Protocol>
  static Outcome EFIAPI Method(Protocol*, Arguments... arguments) {
    return Service(arguments...);
  }
};

// A member function of a `Device` as a table entry.
template <auto kMember>
inline constexpr auto kService = &Thunk<kMember>::Service;

// The same as a member of `Protocol`, whose leading interface pointer is dropped.
template <typename Protocol, auto kMember>
inline constexpr auto kMethod = &Thunk<kMember>::template Method<Protocol>;

// Makes one of the coming calls of a service fail.
class FailurePlan {
 public:
  // 0 is the next call.
  void FailCall(size_t index) { calls_to_go_ = index; }
  void Cancel() { calls_to_go_.reset(); }
  // Still true after the code under test has run: it made fewer calls than that.
  bool pending() const { return calls_to_go_.has_value(); }

  bool FailsNow() {
    if (!calls_to_go_ || (*calls_to_go_)-- != 0) return false;
    Cancel();
    return true;
  }

 private:
  std::optional<size_t> calls_to_go_;
};

}  // namespace velk::sim
