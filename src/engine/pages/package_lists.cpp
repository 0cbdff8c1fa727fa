#include "engine/pages/package_lists.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_protocols.h"
#include "engine/pages/shown_forms.h"
#include "platform/pool.h"

namespace velk::engine {
namespace {

Result<Bytes> FindFormsPackage(Bytes exported) {
  ByteReader reader{exported};
  TRY(reader.Skip(sizeof(efi::HiiPackageListHeader)));
  for (;;) {
    const auto header = TRY(reader.Peek<efi::HiiPackageHeader>());
    if (header.type == efi::HiiPackageType::kEnd || header.length() < sizeof(header)) return Status::kNotFound;
    const Bytes package = TRY(reader.Take(header.length()));
    if (header.type == efi::HiiPackageType::kForms) return package;
  }
}

Result<Buffer> Export(efi::HiiHandle handle) {
  TRY(InitHiiProtocols());
  const auto* database = Hii().database;
  return ReadSized([&](size_t* size, void* data) {
    return database->ExportPackageLists(database, handle, size, static_cast<efi::HiiPackageListHeader*>(data));
  });
}

// Exporting copies a list's strings and fonts too, so only the lists that have forms are asked for.
Result<std::vector<efi::HiiHandle>> ListPackageListsWithForms() {
  TRY(InitHiiProtocols());
  const auto* database = Hii().database;
  const auto list = ReadSized([&](size_t* size, void* data) {
    return database->ListPackageLists(database, efi::HiiPackageType::kForms, nullptr, size,
                                      static_cast<efi::HiiHandle*>(data));
  });
  if (!list && list.status() != Status::kNotFound) return list.status();
  std::vector<efi::HiiHandle> handles(list ? list->size() / sizeof(efi::HiiHandle) : 0);
  if (list) CopyBytes(std::as_writable_bytes(std::span{handles}), *list);
  return handles;
}

}  // namespace

RefPtr<const FormsPackage> FindFormSetInPackageList(Bytes exported) {
  auto copy = Buffer::CopyOf(FindFormsPackage(exported).value_or({}));
  if (!copy) return nullptr;
  const auto package = MakeRef<FormsPackage>(*std::move(copy));
  return package->first().Is(Op::kFormSet) ? package : nullptr;
}

PackageList ReadPackageList(efi::HiiHandle handle) {
  PackageList list{handle, handle ? FindFormSetInPackageList(Export(handle).value_or({})) : nullptr};
  if (list.forms) list.form_set = ReadFormSetClass(list.forms->first());
  return list;
}

Result<std::vector<PackageList>> CollectFormPackageLists() {
  std::vector<PackageList> lists;
  for (efi::HiiHandle handle : ShownForms().handles.empty() ? TRY(ListPackageListsWithForms()) : ShownForms().handles) {
    if (std::ranges::contains(lists, handle, &PackageList::handle)) continue;
    if (PackageList list = ReadPackageList(handle); list.forms) lists.push_back(std::move(list));
  }
  return lists;
}

}  // namespace velk::engine
