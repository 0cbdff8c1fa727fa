// Puts IFR together opcode by opcode, for forms that no compiler would make and for forms by the thousand.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "simulator/hii/package_list.h"
#include "uefi/ifr.h"

namespace velk::test {

using efi::ifr::Op;
using Ifr = std::vector<std::byte>;

inline constexpr Guid kFormSetGuid = "0A5C1E74-3B96-4D28-8F07-6C2E9B41D5A3"_guid;
inline constexpr uint16_t kStoreId = 1;

inline Ifr Join(std::initializer_list<Ifr> parts) {
  Ifr joined;
  for (const Ifr& part : parts) joined.append_range(part);
  return joined;
}

// The fields are laid down one after the other, each in the size of its type.
Ifr Code(Op code, const auto&... fields) {
  Ifr opcode = Join({Ifr(sizeof(efi::ifr::Header)), sim::ToVector(BytesOf(fields))...});
  CopyBytes(opcode, BytesOf(efi::ifr::Header{code, static_cast<uint8_t>(opcode.size())}));
  return opcode;
}

inline Ifr Scoped(Ifr opener, std::initializer_list<Ifr> inside) {
  opener[1] |= std::byte{efi::ifr::Header::kScopeBit};
  return Join({opener, Join(inside), Code(Op::kEnd)});
}

inline Ifr Under(Op opener, std::initializer_list<Ifr> inside) { return Scoped(Code(opener), inside); }

struct QuestionHead {
  uint16_t id;
  uint16_t offset = 0;
  uint16_t store = kStoreId;
  uint8_t flags = 0;
};

Ifr Question(Op code, const QuestionHead& head, const auto&... fields) {
  return Code(code, /*prompt=*/uint16_t{1}, /*help=*/uint16_t{1}, head.id, head.store, head.offset, head.flags,
              fields...);
}

inline Ifr Checkbox(const QuestionHead& head, uint8_t flags = 0) { return Question(Op::kCheckbox, head, flags); }
Ifr Link(uint16_t form, const auto&... more) { return Question(Op::kRef, {0, 0, 0}, form, more...); }
inline Ifr EqIdVal(uint16_t question, uint16_t value) { return Code(Op::kEqIdVal, question, value); }
inline Ifr Number(uint64_t value) { return Code(Op::kUint64, value); }
inline Ifr Text(uint16_t id) { return Code(Op::kStringRef1, id); }

// The UEFI variable "V", or another of one letter.
inline Ifr EfiStore(uint16_t size, uint16_t id = kStoreId, char name = 'V', const Guid& guid = kFormSetGuid) {
  return Code(Op::kVarStoreEfi, id, guid, /*attributes=*/uint32_t{7}, size, name, '\0');
}

inline Ifr Form(uint16_t id, std::initializer_list<Ifr> inside) {
  return Scoped(Code(Op::kForm, id, /*title=*/uint16_t{1}), inside);
}

inline Ifr FormSet(std::initializer_list<Ifr> inside, const Guid& guid = kFormSetGuid,
                   const Guid& form_class = efi::kPlatformSetupFormSetGuid) {
  return Scoped(Code(Op::kFormSet, guid, /*title=*/uint16_t{1}, /*help=*/uint16_t{1}, uint8_t{1}, form_class), inside);
}

// The texts get the ids from 2 on.
inline sim::ByteVector PackageListOf(Bytes form_set, std::initializer_list<std::u16string_view> texts = {},
                                     const Guid& guid = kFormSetGuid) {
  sim::StringTable strings{"en-US", {{1, u"Text"}}};
  for (const std::u16string_view text : texts) strings.strings.emplace(strings.strings.size() + 1, text);
  return sim::MakePackageList(guid,
                              {sim::MakePackage(efi::HiiPackageType::kForms, form_set), MakeStringPackage(strings)});
}

}  // namespace velk::test
