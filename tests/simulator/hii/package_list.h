// Putting HII package lists together and taking them apart.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/variables.h"
#include "uefi/hii.h"

namespace velk::sim {

// The strings of one language by id; id 0 is never used.
struct StringTable {
  std::string language;
  std::map<efi::StringId, std::u16string> strings;
  // Those that came in the compact form, which a new text overwrites as firmware does: a byte a character.
  std::set<efi::StringId> compact;
};

// What firmware reads back after it wrote `text` over a compact string: the low byte of each character, widened with
// its sign.
std::u16string AsWrittenOverCompact(std::u16string_view text);

ByteVector MakePackage(efi::HiiPackageType type, Bytes body);
ByteVector MakeStringPackage(const StringTable& table);
ByteVector MakePackageList(const Guid& guid, const std::vector<ByteVector>& packages);

inline const efi::HiiPackageListHeader* AsPackageList(const ByteVector& bytes) {
  return reinterpret_cast<const efi::HiiPackageListHeader*>(bytes.data());
}

efi::HiiPackageType TypeOfPackage(Bytes package);
// Without the end package.
Result<std::vector<ByteVector>> SplitPackageList(const efi::HiiPackageListHeader* list);
Result<StringTable> ParseStringPackage(Bytes package);

}  // namespace velk::sim
