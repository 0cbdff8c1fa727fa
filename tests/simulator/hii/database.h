// The HII database and the string protocol over it. Package notifications are synchronous.
#pragma once

#include <list>

#include "simulator/hii/package_list.h"

namespace velk::sim {

class HiiDatabase : public Device<HiiDatabase> {
 public:
  HiiDatabase();

  // A new package list; this never fails.
  efi::HiiHandle Add(const ByteVector& package_list, efi::Handle driver = nullptr);
  // Null when the list or the language is unknown.
  StringTable* FindStrings(efi::HiiHandle handle, std::string_view language = "en-US");
  // The driver handles of all lists that have one.
  std::vector<efi::Handle> Drivers() const;

  Status NewPackageList(const efi::HiiPackageListHeader* list, efi::Handle driver, efi::HiiHandle* handle);
  Status RemovePackageList(efi::HiiHandle handle);
  // Reported as the removal of the packages of each type that `list` has, and then the addition of the new ones.
  Status UpdatePackageList(efi::HiiHandle handle, const efi::HiiPackageListHeader* list);

  size_t notification_count() const { return listeners_.size(); }

 private:
  struct PackageList {
    efi::HiiHandle handle;
    Guid guid;
    efi::Handle driver;
    std::vector<ByteVector> packages;  // All but the strings.
    std::vector<StringTable> languages;

    std::vector<ByteVector> AllPackages() const;
    bool Has(efi::HiiPackageType type) const;
  };
  struct Listener {
    efi::HiiPackageType type;
    efi::HiiDatabaseNotify notify;
    efi::HiiNotifyType event;
  };

  Status ListPackageLists(efi::HiiPackageType type, const Guid* guid, size_t* size, efi::HiiHandle* handles);
  Status ExportPackageLists(efi::HiiHandle handle, size_t* size, efi::HiiPackageListHeader* buffer);
  Status RegisterPackageNotify(efi::HiiPackageType type, const Guid* guid, efi::HiiDatabaseNotify notify,
                               efi::HiiNotifyType event, efi::Handle* registration);
  Status UnregisterPackageNotify(efi::Handle registration);
  Status GetPackageListHandle(efi::HiiHandle handle, efi::Handle* driver);

  Status NewString(efi::HiiHandle handle, efi::StringId* id, const char* language, const char16_t* language_name,
                   const char16_t* text, const efi::FontInfo* font);
  Status GetString(const char* language, efi::HiiHandle handle, efi::StringId id, char16_t* text, size_t* size,
                   efi::FontInfo** font);
  Status SetString(efi::HiiHandle handle, efi::StringId id, const char* language, const char16_t* text,
                   const efi::FontInfo* font);
  Status GetLanguages(efi::HiiHandle handle, char* languages, size_t* size);
  Status GetSecondaryLanguages(efi::HiiHandle handle, const char* primary, char* languages, size_t* size);

  Result<PackageList*> Find(efi::HiiHandle handle);
  Status AddPackages(PackageList& list, const std::vector<ByteVector>& packages, efi::HiiNotifyType event);
  void RemovePackages(PackageList& list, efi::HiiPackageType type);
  void Notify(const PackageList& list, const ByteVector& package, efi::HiiNotifyType event);

  efi::HiiDatabaseProtocol database_;
  efi::HiiStringProtocol strings_;
  std::list<PackageList> lists_;
  std::list<Listener> listeners_;
  uintptr_t last_handle_;
};

}  // namespace velk::sim
