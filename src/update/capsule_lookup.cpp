#include "update/capsule_lookup.h"

#include "platform/firmware.h"
#include "platform/variables.h"
#include "uefi/board/flash.h"
#include "uefi/hob.h"

namespace velk::update {
namespace {

// Names the outer capsule that may wrap the firmware capsule.
constexpr VariableId kOuterCapsuleGuid{u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};
constexpr Guid kDefaultOuterCapsuleGuid = "CE29D7B2-7335-5E0D-8A9F-99518D753BBF"_guid;

Guid OuterCapsuleGuid() { return ReadVariableAs<Guid>(kOuterCapsuleGuid).value_or(kDefaultOuterCapsuleGuid); }

// A capsule whose header does not fit is none.
const efi::CapsuleHeader* CapsuleAt(efi::PhysicalAddress base, uint64_t length) {
  if (base == 0 || length < sizeof(efi::CapsuleHeader)) return nullptr;
  return reinterpret_cast<const efi::CapsuleHeader*>(base);
}

// The firmware capsule in one capsule hand-off block, unwrapped from the outer capsule.
std::optional<Bytes> FirmwareCapsuleIn(const efi::CapsuleHob& hob, const Guid& outer) {
  efi::PhysicalAddress base = hob.base;
  uint64_t length = hob.length;
  const efi::CapsuleHeader* capsule = CapsuleAt(base, length);
  if (capsule && capsule->capsule_guid == outer) {
    if (capsule->header_size > length) return std::nullopt;
    base += capsule->header_size;
    length -= capsule->header_size;
    capsule = CapsuleAt(base, length);
  }
  if (!capsule || capsule->capsule_guid != efi::kFirmwareCapsuleGuid || capsule->image_size > length)
    return std::nullopt;
  return BytesAt(capsule, capsule->image_size);
}

}  // namespace

std::optional<Bytes> FindFirmwareCapsule() {
  const Guid outer = OuterCapsuleGuid();
  const auto* hob = reinterpret_cast<const std::byte*>(GetHobList());
  if (!hob) return std::nullopt;
  for (;;) {
    const auto* header = reinterpret_cast<const efi::HobHeader*>(hob);
    if (header->type == efi::HobType::kEndOfList || header->length == 0) return std::nullopt;
    if (header->type == efi::HobType::kUefiCapsule && header->length >= sizeof(efi::CapsuleHob)) {
      if (auto found = FirmwareCapsuleIn(*reinterpret_cast<const efi::CapsuleHob*>(hob), outer)) return found;
    }
    hob += header->length;
  }
}

}  // namespace velk::update
