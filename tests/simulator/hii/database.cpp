/*
 * Keeps HII package lists and serves the database and the string protocol from them. Incoming
 * lists are split into packages: string packages are parsed into tables, one for each package, and
 * the others stay as bytes. The string methods read and change those tables, and string packages
 * are built from them again when a list is exported or packages are removed. Adding and removing
 * tell the listeners for that type and event, one package at a time.
 */
#include "simulator/hii/database.h"

#include <algorithm>

#include "base/text.h"
#include "platform/pool.h"
#include "simulator/handles.h"

namespace velk::sim {
namespace {

using Database = const efi::HiiDatabaseProtocol;
using Strings = const efi::HiiStringProtocol;
using PackageType = efi::HiiPackageType;

// Real handles are addresses, so no small number or 16-bit mark is ever one.
constexpr uintptr_t kHandleBase = 0x7E000000;

efi::StringId HighestId(const std::vector<StringTable>& languages) {
  efi::StringId highest = 0;
  for (const StringTable& table : languages) {
    // The strings are ordered by id, so the last one has the highest. Without any strings the
    // result is 0, which is no valid id.
    if (!table.strings.empty()) highest = std::max(highest, table.strings.rbegin()->first);
  }
  return highest;
}

// No package has a keyboard layout, so there is none to find or to choose.
Status EFIAPI FindKeyboardLayouts(const efi::HiiDatabaseProtocol* /*self*/, uint16_t* byte_size, Guid* /*layouts*/) {
  if (!byte_size) return Status::kInvalidParameter;
  *byte_size = 0;
  return Status::kNotFound;
}

Status EFIAPI GetKeyboardLayout(const efi::HiiDatabaseProtocol* /*self*/, const Guid* /*layout*/, uint16_t* size,
                                void* /*data*/) {
  return size ? Status::kNotFound : Status::kInvalidParameter;
}

Status EFIAPI SetKeyboardLayout(const efi::HiiDatabaseProtocol* /*self*/, const Guid* layout) {
  return layout ? Status::kNotFound : Status::kInvalidParameter;
}

}  // namespace

HiiDatabase::HiiDatabase()
    : database_{.NewPackageList = kMethod<Database, &HiiDatabase::NewPackageList>,
                .RemovePackageList = kMethod<Database, &HiiDatabase::RemovePackageList>,
                .UpdatePackageList = kMethod<Database, &HiiDatabase::UpdatePackageList>,
                .ListPackageLists = kMethod<Database, &HiiDatabase::ListPackageLists>,
                .ExportPackageLists = kMethod<Database, &HiiDatabase::ExportPackageLists>,
                .RegisterPackageNotify = kMethod<Database, &HiiDatabase::RegisterPackageNotify>,
                .UnregisterPackageNotify = kMethod<Database, &HiiDatabase::UnregisterPackageNotify>,
                .FindKeyboardLayouts = FindKeyboardLayouts,
                .GetKeyboardLayout = GetKeyboardLayout,
                .SetKeyboardLayout = SetKeyboardLayout,
                .GetPackageListHandle = kMethod<Database, &HiiDatabase::GetPackageListHandle>},
      strings_{kMethod<Strings, &HiiDatabase::NewString>, kMethod<Strings, &HiiDatabase::GetString>,
               kMethod<Strings, &HiiDatabase::SetString>, kMethod<Strings, &HiiDatabase::GetLanguages>,
               kMethod<Strings, &HiiDatabase::GetSecondaryLanguages>},
      last_handle_(kHandleBase) {
  // The inner call makes a new handle for the database protocol, and the outer one puts the string
  // protocol on that same handle.
  Handles::Current().Install(strings_, Handles::Current().Install(database_));
}

// Takes the same way as the protocol call, so listeners hear of the list, and a second list with
// the same GUID and driver is refused.
efi::HiiHandle HiiDatabase::Add(const ByteVector& package_list, efi::Handle driver) {
  efi::HiiHandle handle = nullptr;
  Require(Succeeded(NewPackageList(AsPackageList(package_list), driver, &handle)), "the package list was refused");
  return handle;
}

// The language must match exactly: "en" does not find "en-US". The pointer goes into the list's
// languages and is good only until a language is added or the strings are removed.
StringTable* HiiDatabase::FindStrings(efi::HiiHandle handle, std::string_view language) {
  const auto list = Find(handle);
  if (!list) return nullptr;
  const auto table = std::ranges::find((*list)->languages, language, &StringTable::language);
  return table == (*list)->languages.end() ? nullptr : &*table;
}

// A driver with two package lists appears twice, and lists without a driver are left out.
std::vector<efi::Handle> HiiDatabase::Drivers() const {
  std::vector<efi::Handle> drivers;
  for (const PackageList& list : lists_) {
    if (list.driver) drivers.push_back(list.driver);
  }
  return drivers;
}

Status HiiDatabase::NewPackageList(const efi::HiiPackageListHeader* list, efi::Handle driver, efi::HiiHandle* handle) {
  if (!list || !handle) return Status::kInvalidParameter;
  // Split before anything is stored, so a list that cannot be split leaves the database as it was.
  const auto packages = TRY(SplitPackageList(list));
  const Guid guid = TRY(ReadAt<Guid>(BytesAt(list, sizeof(*list)), 0));
  // The same GUID may come again from another driver; only the pair must be new.
  if (std::ranges::any_of(lists_, [&](const auto& other) { return other.guid == guid && other.driver == driver; }))
    return Status::kInvalidParameter;
  // Handles go up by the size of a pointer, so with 8 bytes the first is 0x7E000008. They are only
  // compared, never followed.
  PackageList& added =
      lists_.emplace_back(reinterpret_cast<efi::HiiHandle>(last_handle_ += sizeof(void*)), guid, driver);
  *handle = added.handle;
  // The caller's handle is already set when the listeners hear of the first package.
  return AddPackages(added, packages, efi::HiiNotifyType::kNewPack);
}

Status HiiDatabase::RemovePackageList(efi::HiiHandle handle) {
  // The packages go before the list does, so a listener that is told of the removal can still look
  // the list up by its handle.
  RemovePackages(*TRY(Find(handle)), PackageType::kAll);
  lists_.remove_if([handle](const PackageList& list) { return list.handle == handle; });
  return Status::kSuccess;
}

Status HiiDatabase::UpdatePackageList(efi::HiiHandle handle, const efi::HiiPackageListHeader* list) {
  PackageList& updated = *TRY(Find(handle));
  // A list that cannot be split is refused before any package is removed.
  const auto packages = TRY(SplitPackageList(list));
  // An update replaces whole types: with only forms in it, the strings stay. All removals come
  // before the first addition; done in turn, the second of two string packages would wipe out the
  // first.
  for (const ByteVector& package : packages) RemovePackages(updated, TypeOfPackage(package));
  return AddPackages(updated, packages, efi::HiiNotifyType::kAddPack);
}

Status HiiDatabase::ListPackageLists(PackageType type, const Guid*, size_t* size, efi::HiiHandle* handles) {
  std::vector<efi::HiiHandle> found;
  for (const PackageList& list : lists_) {
    // Only the type selects; the GUID argument is not looked at.
    if (list.Has(type)) found.push_back(list.handle);
  }
  return found.empty() ? Status::kNotFound : AnswerSized(std::as_bytes(std::span{found}), size, handles);
}

Status HiiDatabase::ExportPackageLists(efi::HiiHandle handle, size_t* size, efi::HiiPackageListHeader* buffer) {
  ByteVector exported;
  for (const PackageList& list : lists_) {
    // A null handle exports all lists, one after the other.
    if (!handle || list.handle == handle) exported.append_range(MakePackageList(list.guid, list.AllPackages()));
  }
  return exported.empty() ? Status::kNotFound : AnswerSized(exported, size, buffer);
}

Status HiiDatabase::RegisterPackageNotify(PackageType type, const Guid*, efi::HiiDatabaseNotify notify,
                                          efi::HiiNotifyType event, efi::Handle* registration) {
  *registration = reinterpret_cast<efi::Handle>(&listeners_.emplace_back(type, notify, event));
  return Status::kSuccess;
}

Status HiiDatabase::UnregisterPackageNotify(efi::Handle registration) {
  const auto matches = [registration](const Listener& listener) {
    // The registration is the listener's address and is only compared, so an unknown value is not
    // read through and ends in kNotFound.
    return &listener == static_cast<void*>(registration);
  };
  return listeners_.remove_if(matches) != 0 ? Status::kSuccess : Status::kNotFound;
}

Status HiiDatabase::GetPackageListHandle(efi::HiiHandle handle, efi::Handle* driver) {
  const auto list = Find(handle);
  // An unknown handle is kInvalidParameter here, unlike the kNotFound that Find itself gives. For
  // a list that was added without a driver the answer is success with null.
  if (!list) return Status::kInvalidParameter;
  *driver = (*list)->driver;
  return Status::kSuccess;
}

// The new id is taken in every language of the list, with an empty text in the others.
Status HiiDatabase::NewString(efi::HiiHandle handle, efi::StringId* id, const char* language, const char16_t*,
                              const char16_t* text, const efi::FontInfo*) {
  if (!id || !language || !text) return Status::kInvalidParameter;
  PackageList& list = *TRY(Find(handle));
  // Checked before a language is added, so that a full list stays unchanged; one more id would
  // wrap round to 0.
  if (HighestId(list.languages) == UINT16_MAX) return Status::kOutOfResources;
  // A new language starts with an empty table and gets only the new id below, not the older ones.
  // Adding it may move the tables, so no pointer to one is kept here.
  if (!FindStrings(handle, language)) list.languages.emplace_back(language);
  *id = HighestId(list.languages) + 1;
  // If one language ends at 7 and another at 5, the new id is 8 in both, which keeps an id from
  // meaning different strings in different languages.
  for (StringTable& table : list.languages) table.strings[*id] = table.language == language ? text : u"";
  return Status::kSuccess;
}

Status HiiDatabase::GetString(const char* language, efi::HiiHandle handle, efi::StringId id, char16_t* text,
                              size_t* size, efi::FontInfo**) {
  if (!language || !handle || id == 0) return Status::kInvalidParameter;
  const PackageList& list = *TRY(Find(handle));
  const auto has_id = [id](const StringTable& table) { return table.strings.contains(id); };
  const StringTable* table = FindStrings(handle, language);
  if (table && has_id(*table)) return AnswerSized(TerminatedBytesOf(table->strings.at(id)), size, text);
  // Tells two failures apart: kInvalidLanguage if another language has the string, so that the
  // caller can try that one, and kNotFound if none has it.
  return std::ranges::any_of(list.languages, has_id) ? Status::kInvalidLanguage : Status::kNotFound;
}

Status HiiDatabase::SetString(efi::HiiHandle handle, efi::StringId id, const char* language, const char16_t* text,
                              const efi::FontInfo*) {
  if (!language || !text || id == 0) return Status::kInvalidParameter;
  StringTable* table = FindStrings(handle, language);
  // Neither a language nor an id above the highest can be added here; that is for NewString. An id
  // that only this language lacks is filled in.
  if (!table || id > HighestId(TRY(Find(handle))->languages)) return Status::kNotFound;
  // The id stays in compact, so later writes to it take the same way.
  table->strings[id] = table->compact.contains(id) ? AsWrittenOverCompact(text) : std::u16string{text};
  return Status::kSuccess;
}

Status HiiDatabase::GetLanguages(efi::HiiHandle handle, char* languages, size_t* size) {
  std::string joined;
  // In the order of the tables, as in "en-US;fr".
  for (const StringTable& table : TRY(Find(handle))->languages) joined += (joined.empty() ? "" : ";") + table.language;
  // The size counts the terminating null: "en-US;fr" takes 9 bytes.
  return joined.empty() ? Status::kNotFound : AnswerSized(BytesAt(joined.c_str(), joined.size() + 1), size, languages);
}

// A string package names no secondary languages here.
Status HiiDatabase::GetSecondaryLanguages(efi::HiiHandle handle, const char* primary, char* /*languages*/,
                                          size_t* size) {
  if (!primary || !size) return Status::kInvalidParameter;
  const PackageList* list = TRY(Find(handle));
  // A language that the list has still ends in kNotFound, as there is nothing to tell about it;
  // kInvalidLanguage means that the list lacks the primary language itself.
  return std::ranges::contains(list->languages, std::string_view{primary}, &StringTable::language)
             ? Status::kNotFound
             : Status::kInvalidLanguage;
}

// The lists are nodes of a linked list, so the pointer stays good while others come and go, until
// this one is removed.
Result<HiiDatabase::PackageList*> HiiDatabase::Find(efi::HiiHandle handle) {
  const auto list = std::ranges::find(lists_, handle, &PackageList::handle);
  if (list == lists_.end()) return Status::kNotFound;
  return &*list;
}

Status HiiDatabase::AddPackages(PackageList& list, const std::vector<ByteVector>& packages, efi::HiiNotifyType event) {
  for (const ByteVector& package : packages) {
    if (TypeOfPackage(package) == PackageType::kStrings) {
      // The bytes of a string package are not kept, only what was parsed from them.
      list.languages.push_back(TRY(ParseStringPackage(package)));
    } else {
      list.packages.push_back(package);
    }
    // Told after the package is stored, so a listener can already look up what it hears about.
    Notify(list, package, event);
  }
  return Status::kSuccess;
}

void HiiDatabase::RemovePackages(PackageList& list, PackageType type) {
  const auto goes = [type](const ByteVector& package) {
    return type == PackageType::kAll || TypeOfPackage(package) == type;
  };
  // Listeners are told while the packages are still in the list. AllPackages gives a copy, so the
  // loop holds even if a listener changes the list.
  for (const ByteVector& package : list.AllPackages()) {
    if (goes(package)) Notify(list, package, efi::HiiNotifyType::kRemovePack);
  }
  std::erase_if(list.packages, goes);
  // Strings are not among `packages`, so the erase above does not reach them.
  if (type == PackageType::kAll || type == PackageType::kStrings) list.languages.clear();
}

// The package is the listener's only during the call, so one that keeps the pointer is caught.
void HiiDatabase::Notify(const PackageList& list, const ByteVector& package, efi::HiiNotifyType event) {
  // Goes through a copy, so a listener may register or unregister during its call. One that is
  // unregistered in mid-round is still called in that round.
  for (const Listener& listener : std::list{listeners_}) {
    if (listener.type != TypeOfPackage(package) || listener.event != event) continue;
    Ignore(listener.notify(listener.type, nullptr, reinterpret_cast<const efi::HiiPackageHeader*>(package.data()),
                           list.handle, event),
           "the database tells its listeners; what they answer is theirs");
  }
}

// The string packages come last and are made from the tables as they are now, so they include what
// NewString and SetString changed.
std::vector<ByteVector> HiiDatabase::PackageList::AllPackages() const {
  std::vector<ByteVector> all = packages;
  for (const StringTable& table : languages) all.push_back(MakeStringPackage(table));
  return all;
}

bool HiiDatabase::PackageList::Has(PackageType type) const {
  // String packages live in `languages`, so a search of `packages` would not find them.
  if (type == PackageType::kStrings) return !languages.empty();
  // kAll fits any list, even one without packages.
  return type == PackageType::kAll || std::ranges::contains(packages, type, TypeOfPackage);
}

}  // namespace velk::sim
