// Forms packages, and a view of their opcodes that cannot leave the package, whatever another driver has put into it.
#pragma once

#include <concepts>
#include <iterator>
#include <vector>

#include "base/buffer.h"
#include "base/ref_ptr.h"
#include "uefi/ifr.h"

namespace velk::engine {

namespace ifr = efi::ifr;
using ifr::Op;

class OpcodeRange;

// Null past the last opcode, and for one that is shorter than its header or leaves the package. A null opcode has the
// code kNone, and all its fields are 0.
class Opcode {
 public:
  Opcode() = default;
  // `from_here` runs from the opcode to the end of its package.
  explicit Opcode(Bytes from_here) {
    if (from_here.size() < sizeof(ifr::Header)) return;
    const size_t length = std::to_integer<uint8_t>(from_here[1]) & ~ifr::Header::kScopeBit;
    if (length < sizeof(ifr::Header) || length > from_here.size()) return;
    rest_ = from_here;
    length_ = length;
  }

  explicit operator bool() const { return length_ != 0; }
  bool operator==(const Opcode& other) const { return rest_.data() == other.rest_.data(); }
  // Both must be of one package.
  bool IsBefore(Opcode other) const { return rest_.size() > other.rest_.size(); }

  Op code() const { return *this ? static_cast<Op>(rest_[0]) : Op::kNone; }
  bool Is(std::same_as<Op> auto... codes) const { return ((code() == codes) || ...); }
  bool opens_scope() const { return *this && (std::to_integer<uint8_t>(rest_[1]) & ifr::Header::kScopeBit); }
  Bytes bytes() const { return rest_.first(length_); }

  template <typename T>
  bool Has(ifr::Field<T> field) const {
    return field.end() <= length_;
  }
  // Zero when the opcode is too short for the field.
  template <typename T>
  T Get(ifr::Field<T> field) const {
    return ReadAt<T>(bytes(), field.offset).value_or(T{});
  }
  Bytes From(size_t offset) const { return offset < length_ ? bytes().subspan(offset) : Bytes{}; }

  Opcode Next() const { return Opcode{rest_.subspan(length_)}; }
  // Everything inside the scope, at any depth and in order, without the END that closes it.
  OpcodeRange Scope() const;
  // This opcode with its scope and the END.
  Bytes WithScope() const;
  Opcode AfterScope() const { return Opcode{rest_.subspan(WithScope().size())}; }
  // Null when the scope has none of these.
  Opcode FindInScope(std::same_as<Op> auto... codes) const;

 private:
  Bytes rest_;
  size_t length_ = 0;
};

class OpcodeRange {
 public:
  OpcodeRange(Opcode first, size_t depth) : current_(first), depth_(depth) {}

  OpcodeRange begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }
  Opcode operator*() const { return current_; }
  void operator++() {
    depth_ = current_.Is(Op::kEnd) ? depth_ - 1 : depth_ + current_.opens_scope();
    current_ = current_.Next();
  }
  bool operator==(std::default_sentinel_t) const { return !current_ || (depth_ == 1 && current_.Is(Op::kEnd)); }

 private:
  Opcode current_;
  size_t depth_;
};

inline OpcodeRange Opcode::Scope() const { return {opens_scope() ? Next() : Opcode{}, 1}; }

Opcode Opcode::FindInScope(std::same_as<Op> auto... codes) const {
  for (const Opcode opcode : Scope()) {
    if (opcode.Is(codes...)) return opcode;
  }
  return {};
}

// The openers, from `first` on and outermost first, whose scopes hold `target`.
std::vector<Opcode> ScopesAround(Opcode first, Opcode target);

// A copy of a forms package, with its header. Controls share it, so their opcodes outlive the driver's own package.
class FormsPackage final : public RefCounted {
 public:
  static constexpr uint32_t kFirstOpcodeOffset = sizeof(efi::HiiPackageHeader);

  explicit FormsPackage(Buffer bytes) : bytes_(std::move(bytes)) {}

  Bytes bytes() const { return bytes_; }
  // Offset 0 lies in the header and stands for no opcode.
  Opcode At(size_t offset) const {
    return offset != 0 && offset < bytes_.size() ? Opcode{bytes().subspan(offset)} : Opcode{};
  }
  Opcode first() const { return At(kFirstOpcodeOffset); }
  uint32_t OffsetOf(Opcode opcode) const {
    return opcode ? static_cast<uint32_t>(opcode.bytes().data() - bytes_.data()) : 0;
  }

 private:
  Buffer bytes_;
};

}  // namespace velk::engine
