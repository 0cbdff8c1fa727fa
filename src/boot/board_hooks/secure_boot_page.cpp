#include "boot/board_hooks/secure_boot_page.h"

#include <algorithm>

#include "boot/board_hooks/signature_lists.h"
#include "engine/forms/current_tables.h"
#include "engine/variables/variable_cache.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"

namespace velk::boot {
namespace {

using Digest = std::array<uint8_t, 32>;
using Lists = std::span<const SignatureList>;

constexpr Guid kImageDatabaseGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

constexpr std::array<VariableId, 6> kKeyVariables{{{u"dbx", kImageDatabaseGuid},
                                                   {u"dbt", kImageDatabaseGuid},
                                                   {u"dbr", kImageDatabaseGuid},
                                                   {u"db", kImageDatabaseGuid},
                                                   {u"KEK"},
                                                   {u"PK"}}};
constexpr std::array<VariableId, 5> kModeVariables{
    {{u"SetupMode"}, {u"SecureBoot"}, {u"VendorKeys"}, {u"AuditMode"}, {u"DeployedMode"}}};

// SHA-256 of the two test certificates, which no shipped machine should trust.
constexpr std::array<Digest, 2> kTestCertificates{
    {{0x4C, 0xB0, 0x32, 0xE7, 0xAA, 0x33, 0xFC, 0x25, 0xB6, 0xFA, 0x2B, 0x2D, 0xCD, 0xC2, 0x83, 0xC9,
      0xD2, 0xF7, 0x71, 0x2D, 0x0F, 0x9F, 0x4A, 0x1D, 0xD0, 0x43, 0x41, 0x5C, 0x35, 0x7F, 0xA3, 0x53},
     {0x53, 0x73, 0xD9, 0x8E, 0x34, 0xCD, 0x98, 0x15, 0x84, 0xB6, 0x64, 0xD7, 0x92, 0x85, 0xB8, 0xD6,
      0x83, 0x56, 0x30, 0xF6, 0xB4, 0x65, 0x3A, 0x13, 0xB8, 0xBE, 0x42, 0x95, 0xCB, 0xC6, 0x88, 0x2A}}};

// A shorter list cannot hold even a digest.
constexpr size_t kSmallestSearchedList = 76;

bool IsTestCertificate(efi::DigestProtocol& service, const SignatureList& list) {
  if (list.type != kX509SignatureGuid && list.type != kRsa2048SignatureGuid) return false;
  const void* data = list.first_signature.data();
  const size_t size = list.first_signature.size();
  Digest digest{};
  return Succeeded(service.Hash(&service, &efi::kSha256AlgorithmGuid, 1, &data, &size, digest.data())) &&
         std::ranges::contains(kTestCertificates, digest);
}

bool HoldsTestCertificate(Lists lists) {
  auto* service = FindProtocol<efi::DigestProtocol>();
  for (const SignatureList& list : lists) {
    if (!service || list.whole.size() < kSmallestSearchedList) return false;
    if (IsTestCertificate(*service, list)) return true;
  }
  return false;
}

// Whether `wanted` is found where one of the lists starts.
bool HoldsLists(Lists lists, Bytes wanted) {
  return !wanted.empty() && std::ranges::any_of(lists, [&](const SignatureList& list) {
    const Bytes rest{list.whole.data(), std::to_address(lists.back().whole.end())};
    return rest.size() >= wanted.size() && SameBytes(rest.first(wanted.size()), wanted);
  });
}

bool HasContent(const VariableId& id) {
  size_t size = 0;
  const std::u16string name{id.name};
  return RuntimeServices().GetVariable(name.c_str(), &id.vendor, nullptr, &size, nullptr) == Status::kBufferTooSmall;
}

Result<KeyState> ReadKeyState(const VariableId& id) {
  if (!HasContent(id)) return KeyState::kAbsent;
  const auto keys = ReadVariable(id);
  if (!keys) return KeyState::kPresent;
  const std::vector<SignatureList> lists = TRY(ValidateSignatureLists(*keys));
  if (HoldsTestCertificate(lists)) return KeyState::kTestCertificate;
  const Buffer defaults = ReadVariable({std::u16string{id.name} + u"Default"}).value_or({});
  if (!HoldsLists(lists, defaults)) return KeyState::kPresent;
  return keys->size() > defaults.size() ? KeyState::kDefaultAndMore : KeyState::kDefault;
}

Status StoreKeyStates() {
  std::vector<KeyState> states;
  for (const VariableId& id : kKeyVariables) states.push_back(TRY(ReadKeyState(id)));
  return WriteVariable(kKeyStates, efi::kVolatileBootOnly, std::as_bytes(std::span{states}));
}

template <size_t kSize>
void ShowStoredValue(const VariableId& id) {
  std::array<std::byte, kSize> value;
  CopyZeroExtended(value, ReadVariable(id).value_or({}));
  if (const auto index = engine::FindVariableByName(id))
    Ignore(engine::WriteCacheEntryOnly(*index, 0, value), "the row shows zero where the stored value cannot be cached");
}

}  // namespace

void UpdateSecureBootKeyState() {
  if (Succeeded(StoreKeyStates())) UpdateSecureBootState();
}

void UpdateSecureBootState() {
  ShowStoredValue<kKeyVariables.size()>(kKeyStates);
  std::ranges::for_each(kModeVariables, ShowStoredValue<1>);
}

}  // namespace velk::boot
