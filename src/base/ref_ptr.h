// Shared ownership by an intrusive count, and observers that clear themselves when the object dies.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace velk {

class WeakLink;

// What a `WeakPtr` can observe.
class WeakReferable {
 public:
  WeakReferable(const WeakReferable&) = delete;
  WeakReferable& operator=(const WeakReferable&) = delete;

 protected:
  WeakReferable() = default;
  ~WeakReferable() { RevokeWeakPtrs(); }

  // Ends the object's life for its observers before its memory goes: every `WeakPtr` to it is null from now on.
  void RevokeWeakPtrs() const;

 private:
  friend class WeakLink;

  mutable WeakLink* observers_ = nullptr;
  mutable bool revoked_ = false;
};

// Starts with one reference, which `MakeRef` or `AdoptRef` takes over; so a constructor may hand `this` to an owner.
class RefCounted : public WeakReferable {
 public:
  void AddRef() const { ++references_; }
  // The last release clears every `WeakPtr` first and destroys the object then.
  void Release() const {
    if (--references_ == 0) Destroy();
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  void Destroy() const;

  mutable uint32_t references_ = 1;
  mutable bool dying_ = false;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Takes a reference of its own.
  RefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
    requires std::convertible_to<U*, T*>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

  // The old object is released only after this pointer has changed, for its destructor may look here.
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  bool operator==(const RefPtr&) const = default;
  bool operator==(const T* other) const { return object_ == other; }

 private:
  template <typename U>
  friend RefPtr<U> AdoptRef(U* object);

  T* object_ = nullptr;
};

// Takes over the first reference of a new object.
template <typename T>
RefPtr<T> AdoptRef(T* object) {
  RefPtr<T> owner;
  owner.object_ = object;
  return owner;
}

template <typename T, typename... Arguments>
RefPtr<T> MakeRef(Arguments&&... arguments) {
  return AdoptRef(new T(std::forward<Arguments>(arguments)...));
}

// The untyped half of `WeakPtr`: a place in the observed object's list.
class WeakLink {
 public:
  explicit WeakLink(const WeakReferable* target = nullptr) { Attach(target); }
  WeakLink(const WeakLink& other) : WeakLink(other.target_) {}
  WeakLink& operator=(const WeakLink& other);
  ~WeakLink() { Detach(); }

  const WeakReferable* target() const { return target_; }

 private:
  friend class WeakReferable;

  void Attach(const WeakReferable* target);
  void Detach();

  const WeakReferable* target_ = nullptr;
  WeakLink* previous_ = nullptr;
  WeakLink* next_ = nullptr;
};

// Observes without owning, and is null from the moment that the object's destruction begins.
template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(std::nullptr_t) {}
  WeakPtr(T* object) : link_(object), object_(object) {}
  template <typename U>
    requires std::convertible_to<U*, T*>
  WeakPtr(const RefPtr<U>& object) : WeakPtr(object.get()) {}

  T* get() const { return link_.target() ? object_ : nullptr; }
  // Keeps the object alive across a call that may drop its other owners.
  RefPtr<T> Lock() const { return get(); }

  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const T* other) const { return get() == other; }

 private:
  WeakLink link_;
  T* object_ = nullptr;
};

}  // namespace velk
