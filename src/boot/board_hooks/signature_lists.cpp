#include "boot/board_hooks/signature_lists.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace velk::boot {
namespace {

struct ListHeader {
  efi::Guid type;
  uint32_t list_size;
  uint32_t signature_header_size;
  uint32_t signature_size;
};
static_assert(sizeof(ListHeader) == 28);

constexpr size_t kOwnerSize = sizeof(efi::Guid);
constexpr size_t kSmallestList = sizeof(ListHeader) + kOwnerSize + 1;
constexpr size_t kLargestVariable = 0x20000;

constexpr std::array kKnownTypes{
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // X.509 SHA-256
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // X.509 SHA-384
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // X.509 SHA-512
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 SHA-256
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 SHA-1
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed from outside
    kX509SignatureGuid,
    kRsa2048SignatureGuid,
};

bool IsSound(const ListHeader& header) {
  return std::ranges::contains(kKnownTypes, header.type) && header.list_size >= kSmallestList &&
         header.signature_header_size == 0 && header.signature_size >= kOwnerSize &&
         header.signature_size <= header.list_size - sizeof(ListHeader);
}

SignatureList ListOf(const ListHeader& header, Bytes whole) {
  const Bytes signatures = whole.subspan(sizeof(ListHeader));
  return {header.type, whole, signatures.first(header.signature_size).subspan(kOwnerSize),
          signatures.size() / header.signature_size};
}

}  // namespace

Result<std::vector<SignatureList>> ValidateSignatureLists(Bytes bytes) {
  if (bytes.size() > kLargestVariable) return Status::kSecurityViolation;
  std::vector<SignatureList> lists;
  ByteReader reader{bytes};
  while (const auto header = reader.Peek<ListHeader>()) {
    const auto whole = reader.Take(header->list_size);
    if (!whole) break;
    if (!IsSound(*header)) return Status::kSecurityViolation;
    lists.push_back(ListOf(*header, *whole));
  }
  if (lists.empty()) return Status::kSecurityViolation;
  return lists;
}

}  // namespace velk::boot
