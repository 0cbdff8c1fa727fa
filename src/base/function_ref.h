// A callable that is lent to a function for the length of one call.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace velk {

template <typename Signature>
class FunctionRef;

// Refers to a lambda, a function object or a function without copying it or allocating, so that a callee that only
// calls it costs one indirect call and no code for each kind of callable. The callable must outlive the reference:
// take one as a parameter, never keep one.
template <typename Result, typename... Args>
class FunctionRef<Result(Args...)> {
 public:
  template <typename Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
             std::is_invocable_r_v<Result, Callable&, Args...>)
  FunctionRef(Callable&& callable) noexcept {  // NOLINT(google-explicit-constructor): stands for the callable.
    using Target = std::remove_reference_t<Callable>;
    if constexpr (std::is_function_v<Target> || std::is_pointer_v<Target>) {
      target_.function = callable;
      call_ = &CallFunction;
    } else {
      target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)));
      call_ = &CallObject<Target>;
    }
  }

  Result operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

 private:
  union Target {
    void* object;
    Result (*function)(Args...);
  };

  static Result CallFunction(Target target, Args... args) { return target.function(std::forward<Args>(args)...); }

  template <typename Object>
  static Result CallObject(Target target, Args... args) {
    return std::invoke(*static_cast<Object*>(target.object), std::forward<Args>(args)...);
  }

  Target target_{};
  Result (*call_)(Target, Args...) = nullptr;
};

}  // namespace velk
